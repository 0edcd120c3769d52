/*
 * Checks the pieces around a single vehicle: a manager that gives input to one of several buses,
 * an input component that finds its vehicle above it, a camera that follows, and a scene file that
 * fills in component fields. The manager's choice shows in inputEnabled on the controllers, and
 * from there in the pedals' handOvers count and in speed. Bad values and a missing body are
 * checked through the text captured in logs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "bus_fixture.h"
#include "platform/engine/camera.h"
#include "platform/engine/object.h"
#include "platform/vehicle/follow_camera.h"
#include "platform/vehicle/vehicle_manager.h"

using namespace vehicle_testing;
using engine::SceneObject;
using vehicle::FollowCamera;
using vehicle::VehicleController;
using vehicle::VehicleManager;

namespace {

class Vehicles : public BusFixture {};

TEST_F(Vehicles, ManagerDrivesOneAndParksTheRest) {
  SceneObject& a = bus("A", {0.f, kRideHeight, 0.f});
  SceneObject& b = bus("B", {10.f, kRideHeight, 0.f});
  SceneObject& c = bus("C", {20.f, kRideHeight, 0.f});
  c.setShown(false);  // parked out of sight: still one of the group
  // Full throttle on all three, so a bus that stays put does so because its input is off, not for
  // want of a command.
  for (SceneObject* o : {&a, &b, &c}) pedals(*o).throttle = 1.f;
  auto& manager = engine->createObject("Buses").addComponent<VehicleManager>();
  // The vehicles list is left empty here, and the manager then takes in every bus, the hidden one
  // included.
  manager.setPlayerVehicle(&controller(b));
  EXPECT_EQ(VehicleManager::current(), &manager);
  EXPECT_EQ(manager.playerVehicle(), &controller(b));
  EXPECT_FALSE(controller(a).inputEnabled());
  EXPECT_TRUE(controller(b).inputEnabled());
  EXPECT_FALSE(controller(c).inputEnabled());
  steps(1);  // behaviours start after their first physics step
  const int before = pedals(b).handOvers;
  steps(100);
  EXPECT_EQ(pedals(a).handOvers, 0);
  EXPECT_EQ(pedals(b).handOvers, before + 100) << "handed over on every step";
  EXPECT_NEAR(speed(a), 0.f, 0.05f) << "held braked";
  EXPECT_GT(speed(b), 5.f);

  manager.setPlayerVehicle(&controller(a));
  EXPECT_TRUE(controller(a).inputEnabled());
  EXPECT_FALSE(controller(b).inputEnabled());
}

TEST_F(Vehicles, ManagerWithAGroupLeavesOtherVehiclesAlone) {
  SceneObject& a = bus("A", {0.f, kRideHeight, 0.f});
  SceneObject& b = bus("B", {10.f, kRideHeight, 0.f});
  SceneObject& other = bus("Other", {20.f, kRideHeight, 0.f});
  auto& manager = engine->createObject("Buses").addComponent<VehicleManager>();
  // With a list given, only its members are switched; Other keeps its input on although it is not
  // the player vehicle.
  manager.vehicles = {&controller(a), &controller(b)};
  manager.setPlayerVehicle(&controller(a));
  EXPECT_FALSE(controller(b).inputEnabled());
  EXPECT_TRUE(controller(other).inputEnabled());
}

TEST_F(Vehicles, InputBaseFindsTheVehicleAboveIt) {
  SceneObject& b = bus("Bus", {0.f, kRideHeight, 0.f});
  // Cab has no controller of its own, so the lookup must climb to the parent. bus() has already
  // put a separate Pedals on Bus; the one added here is a second.
  SceneObject& cab = engine->createObject("Cab", &b);
  auto& p = cab.addComponent<Pedals>();
  EXPECT_EQ(p.vehicle(), &controller(b));
  steps(1);
  const int before = p.handOvers;
  steps(3);
  EXPECT_EQ(p.handOvers, before + 3);
  controller(b).setEnabled(false);
  steps(3);
  EXPECT_EQ(p.handOvers, before + 3) << "a switched-off vehicle takes no input";
}

TEST_F(Vehicles, MoveClampsValuesAndReportsNonNumbers) {
  SceneObject& b = bus("Bus", {0.f, kRideHeight, 0.f});
  steps(2);
  // With the mode on, pedals could be swapped according to speed; off, the applied values show the
  // clamping alone: throttle 2 becomes 1 and brake -1 becomes 0.
  controller(b).continuousForwardReverse = false;
  controller(b).move(3.f, 2.f, -1.f, 0.f);
  EXPECT_FLOAT_EQ(controller(b).appliedThrottle(), 1.f);
  EXPECT_FLOAT_EQ(controller(b).appliedBrake(), 0.f);
  controller(b).move(0.f, NAN, 0.f, 0.f);
  EXPECT_FLOAT_EQ(controller(b).appliedThrottle(), 0.f);
  EXPECT_TRUE(logs.containsText("move() got a value that is not a number"));
  // A negative limit is refused, not clamped to 0: the reading stays at 30.
  controller(b).setSpeedLimit(-4.f);
  EXPECT_FLOAT_EQ(controller(b).speedLimit(), 30.f);
  EXPECT_TRUE(logs.containsText("speed limit must be 0 or more"));
}

TEST_F(Vehicles, VehicleWithoutABodySaysSo) {
  SceneObject& o = engine->createObject("Cart");
  o.addComponent<VehicleController>();
  steps(2);
  // Two steps, one message: the complaint is not repeated on each step.
  EXPECT_EQ(logs.count("VehicleController on /Cart: needs a RigidBody on the same object; it "
                       "does not drive"),
            1);
}

TEST_F(Vehicles, FollowCameraSitsBehindAndAboveAndCatchesUpSmoothly) {
  SceneObject& b = bus("Bus", {0.f, kRideHeight, 0.f});
  SceneObject& cam = engine->createObject("Camera");
  cam.addComponent<engine::Camera>();
  auto& follow = cam.addComponent<FollowCamera>();
  follow.target = &b;
  EXPECT_EQ(FollowCamera::main(), &follow);
  // The first frame places the camera exactly, without easing in, so the tight tolerances below
  // hold at once.
  frames(1);
  const glm::vec3 behind = b.transform().position() - glm::vec3(0.f, 0.f, follow.distance);
  EXPECT_NEAR(cam.transform().position().x, behind.x, 1e-3f);
  EXPECT_NEAR(cam.transform().position().z, behind.z, 1e-3f);
  EXPECT_NEAR(cam.transform().position().y, b.transform().position().y + follow.height, 1e-3f);
  const glm::vec3 look = glm::normalize(b.transform().position() - cam.transform().position());
  EXPECT_NEAR(glm::dot(cam.transform().forward(), look), 1.f, 1e-4f) << "looking at the bus";

  // The bus turns about: the camera swings round over time, never in one jump.
  b.getComponent<physics::RigidBody>()->setPose(
      b.transform().position(), glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 1.f, 0.f)));
  // Direction from camera to bus, in degrees: 0 when the camera sits behind a bus facing +z, 90
  // when it sits behind one facing +x.
  auto yawOfCamera = [&] {
    const glm::vec3 d = b.transform().position() - cam.transform().position();
    return glm::degrees(std::atan2(d.x, d.z));
  };
  frames(1);
  const float first = yawOfCamera();
  // After one frame of a 90 degree turn the camera must have started to move, yet covered less
  // than 20.
  EXPECT_GT(first, 0.5f);
  EXPECT_LT(first, 20.f) << "smoothed";
  frames(180);
  EXPECT_NEAR(yawOfCamera(), 90.f, 1.f) << "settled behind it";
}

TEST_F(Vehicles, SceneFilesSetTheirFields) {
  writeScene("S", R"({"objects": [
    {"name": "Bus", "components": [
       {"type": "RigidBody", "mass": 8000},
       {"type": "BoxCollider", "size": [2.5, 2.8, 12]},
       {"type": "VehicleController", "maxMotorForce": 25000, "topSpeed": 28, "reverseTopSpeed": 6,
        "wheelHalfTrack": [1.1, -0.5, 3.8], "wheelRadius": 0.5, "suspensionRest": 0.3,
        "continuousForwardReverse": false, "maxSuspensionForce": 90000, "frictionSlip": 1.1}]},
    {"name": "Buses", "components": [{"type": "VehicleManager", "vehicles": ["/Bus"]}]},
    {"name": "Camera", "components": [
       {"type": "FollowCamera", "target": "/Bus", "distance": 15, "height": 5,
        "followVelocity": false}]}]})");
  ASSERT_TRUE(engine->scenes().loadNow("S"));
  auto* vc = engine->find("Bus")->getComponent<VehicleController>();
  ASSERT_NE(vc, nullptr);
  EXPECT_FLOAT_EQ(vc->maxMotorForce, 25000.f);
  EXPECT_FLOAT_EQ(vc->topSpeed, 28.f);
  // The scene gives no limit of its own, so this reads the loaded topSpeed of 28.
  EXPECT_FLOAT_EQ(vc->speedLimit(), 28.f);
  EXPECT_FLOAT_EQ(vc->reverseTopSpeed, 6.f);
  EXPECT_EQ(vc->wheelHalfTrack, glm::vec3(1.1f, -0.5f, 3.8f));
  EXPECT_FLOAT_EQ(vc->wheelRadius, 0.5f);
  EXPECT_FLOAT_EQ(vc->suspensionRest, 0.3f);
  EXPECT_FALSE(vc->continuousForwardReverse);
  EXPECT_FLOAT_EQ(vc->maxSuspensionForce, 90000.f);
  EXPECT_FLOAT_EQ(vc->frictionSlip, 1.1f);
  auto* manager = engine->find("Buses")->getComponent<VehicleManager>();
  ASSERT_EQ(manager->vehicles.size(), 1u);
  // The same path /Bus becomes a controller here and the scene object itself in the camera's
  // target.
  EXPECT_EQ(manager->vehicles[0].get(), vc);
  auto* follow = engine->find("Camera")->getComponent<FollowCamera>();
  EXPECT_EQ(follow->target.get(), engine->find("Bus"));
  EXPECT_FLOAT_EQ(follow->distance, 15.f);
  EXPECT_FLOAT_EQ(follow->height, 5.f);
  EXPECT_FALSE(follow->followVelocity);
}

}  // namespace
