// The nitro boost: its push up to the speed limit, the field of view, the draining bar, the
// afterburners and the boost pads, on the real bus and HUD.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "game/level/level_fixture.h"
#include "level/vehicle_input.h"
#include "level/vehicle_nitro.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigid_body.h"
#include "support/level_sounds.h"

using namespace testing_support;
using game::VehicleNitro;

namespace {

// Tests the boost in two settings that share this camera. In the empty one a single body without
// gravity shows the bare push and the widening view; in the other the real bus on a road adds
// throttle, bar, afterburners and a boost pad. A test opens a scene, starts the boost by a handler
// or the pad, and runs it for a measured time. The boost flag NitroClicked is static, so it
// outlives the scene and has to be cleared after each test.
const char* kCamera = R"({ "name": "Main Camera", "position": [0, 6, -14],
    "components": [ { "type": "Camera", "fieldOfView": 60 }, { "type": "FollowCamera" } ] })";

// A body alone in space: what the boost adds shows undisturbed by wheels and road.
std::string SpaceScene(int mode) {
  // The mode is pasted in as given, so a test can also pass a number that is no mode.
  return std::string(R"({ "scene": "Space", "objects": [ )") + kCamera + R"(,
    { "name": "Rocket", "components": [
        { "type": "RigidBody", "mass": 500, "useGravity": false },
        { "type": "BoxCollider", "size": [2, 2, 4] },
        { "type": "VehicleNitro", "startLook": 60, "EndLook": 75, "mode": )" +
         std::to_string(mode) + R"( } ] } ] })";
}

std::string BusScene() {
  // The override points the bus's nitro bar at the fill image of the HUD placed in the same scene.
  // The pad lies 150 units ahead, out of the way until a test moves the bus there.
  return std::string(R"({ "scene": "Nitro", "objects": [ )") + kCamera + R"(,
    { "name": "Road", "position": [0, -0.5, 400],
      "components": [ { "type": "BoxCollider", "size": [30, 1, 1000] } ] },
    { "prefab": "track/boost_pad", "name": "Pad", "position": [0, 0, 150] },
    { "name": "Cars", "tag": "Cars", "components": [ { "type": "VehicleManager" } ],
      "children": [ { "prefab": "buses/bus1", "name": "Bus1", "position": [0, 1.7, 0],
        "overrides": { "": { "VehicleNitro": {
          "nitrobar": "/HUD/HUDCanvas/NitroBar/Fill:Image" } } } } ] },
    )" + LevelSounds() +
         R"(,
    { "prefab": "hud/level_hud", "name": "HUD" } ] })";
}

class Nitro : public LevelFixture {
 protected:
  // Without this, a boost still running at the end of one test would be on at the start of the
  // next.
  void TearDown() override { VehicleNitro::NitroClicked = false; }
  VehicleNitro& nitro() { return *engine->findObjectOfType<VehicleNitro>(); }
  float fov() { return engine::Camera::main()->fieldOfView; }
  float bar() { return nitro().barFill(); }
  // Adding 0.5 rounds to the nearest frame, so a product that lands just below a whole number does
  // not lose one: 0.2 s gives 12 frames.
  void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

  void openBus() {
    openScene("Nitro", BusScene());
    pressOk();
    seconds(1.0);  // settled on its wheels
  }
  engine::SceneObject& bus() { return *engine->findWithTag("sitcar"); }
  physics::RigidBody& body() { return *bus().getComponent<physics::RigidBody>(); }
  // Speed along the bus's own nose. Sideways and vertical motion drop out, and rolling back reads
  // negative.
  float speed() { return glm::dot(body().velocity(), bus().transform().forward()); }
  float throttle() { return bus().getComponent<game::VehicleInput>()->throttleInput; }
  // Both flames must be visible in the scene. When just one of them is, this reads false.
  bool burning() {
    return bus().findChild("Afterburner1")->shownInScene() &&
           bus().findChild("Afterburner2")->shownInScene();
  }
};

struct Push {
  int mode;
  float startSpeed;
  // Expected change of speed, zero where the mode or the limit of 50 holds the push back.
  float gainPerSecond;  // what the boost adds
  bool widens;
};

TEST_F(Nitro, PushesAndWidensOnlyInAccelerationModeAndBelowTheSpeedLimit) {
  const Push cases[] = {
      {VehicleNitro::Acceleration, 0.f, 10.f, true},
      {VehicleNitro::Acceleration, 45.f, 10.f, true},
      {VehicleNitro::Acceleration, 50.f, 0.f, false},
      {VehicleNitro::Acceleration, 70.f, 0.f, false},
      {VehicleNitro::Impulse, 0.f, 0.f, false},
  };
  for (const Push& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " from " + std::to_string(c.startSpeed));
    openScene("Space", SpaceScene(c.mode));
    auto* rocket = engine->find("Rocket")->getComponent<physics::RigidBody>();
    rocket->setVelocity({0.f, 0.f, c.startSpeed});
    frames(2);
    nitro().NitroButtonClickedDown1();
    // Physics time is taken instead of counting frames, as the steps need not line up with 15
    // frames. Dividing by the time that really passed gives the true rate.
    const double t0 = engine->clock().physicsTime;
    const float v0 = rocket->velocity().z;
    // From 45 at 10 a second this ends near 47.5, still under 50. The view reaches about 70, still
    // under its end of 75, so both rates can be measured before a limit cuts in.
    frames(15);  // 0.25 s: short of the limit from 45
    const float elapsed = static_cast<float>(engine->clock().physicsTime - t0);
    EXPECT_NEAR((rocket->velocity().z - v0) / elapsed, c.gainPerSecond, 0.6f);
    if (c.widens)
      EXPECT_NEAR(fov(), 60.f + 40.f * elapsed, 0.9f);
    else
      EXPECT_FLOAT_EQ(fov(), 60.f);
  }
}

TEST_F(Nitro, PastTheLimitTheViewStaysWideUntilTheBoostGoesOff) {
  openScene("Space", SpaceScene(VehicleNitro::Acceleration));
  auto* rocket = engine->find("Rocket")->getComponent<physics::RigidBody>();
  // Only 2 below the limit, so the push lasts about 0.2 s and the view stops well short of 75.
  // That leaves room to see whether it goes on widening afterwards.
  rocket->setVelocity({0.f, 0.f, 48.f});
  frames(2);
  nitro().NitroButtonClickedDown1();
  seconds(1.0);
  EXPECT_GE(rocket->velocity().z, 50.f);
  EXPECT_LT(rocket->velocity().z, 50.5f) << "no push once at the limit";
  const float wide = fov();
  EXPECT_GT(wide, 61.f);
  seconds(0.5);
  EXPECT_FLOAT_EQ(fov(), wide) << "held while the boost is on";
  nitro().NitroButtonClickedUp1();
  seconds(0.1);
  EXPECT_NEAR(fov(), wide - 6.f, 1.3f) << "back at 60 degrees a second";
  seconds(1.0);
  EXPECT_FLOAT_EQ(fov(), 60.f);
}

TEST_F(Nitro, HoldingTheButtonGivesFullThrottlePlusTheBoostUntilTheBarRunsEmpty) {
  openBus();
  ASSERT_TRUE(bus().findChild("Afterburner1"));
  EXPECT_FALSE(burning());
  // Throttle alone, for comparison.
  gameplay().NitroButtonClickedUp();
  bus().getComponent<game::VehicleInput>()->SetRaceInput(1.f);
  const float before = speed();
  seconds(1.0);
  const float throttleOnly = speed() - before;
  // Throttle off, speed zeroed and time to settle, so that the boosted run starts like the one
  // before it and the difference between the two is the boost alone.
  bus().getComponent<game::VehicleInput>()->SetRaceInput(0.f);
  bus().getComponent<physics::RigidBody>()->setVelocity(glm::vec3(0.f));
  seconds(1.5);

  const float start = speed();
  gameplay().NitroButtonClickedDown();
  EXPECT_FLOAT_EQ(throttle(), 1.f);
  EXPECT_TRUE(burning());
  seconds(1.0);
  EXPECT_NEAR(speed() - start - throttleOnly, 10.f, 2.f) << "10 units/s^2 on top of the throttle";
  EXPECT_FLOAT_EQ(fov(), 75.f) << "widened at 40 degrees a second up to the end look";
  // The bar loses 0.3 a second: 0.7 is left after one second, 0.04 after 3.2, and nothing after
  // 3.33.
  EXPECT_NEAR(bar(), 0.7f, 0.02f);

  seconds(2.2);  // 3.2 s held: still on
  EXPECT_TRUE(VehicleNitro::NitroClicked);
  EXPECT_NEAR(bar(), 0.04f, 0.02f);
  seconds(0.2);  // past 3.33 s: off by itself, bar full again, throttle still held
  EXPECT_FALSE(VehicleNitro::NitroClicked);
  EXPECT_FALSE(burning());
  EXPECT_FLOAT_EQ(bar(), 1.f);
  // The button is still down, and the throttle belongs to the button and not to the boost. Only
  // the release below clears it.
  EXPECT_FLOAT_EQ(throttle(), 1.f);
  EXPECT_LT(fov(), 75.f);
  // The way back from 75 to 60 at 60 degrees a second takes a quarter of a second.
  seconds(0.5);
  EXPECT_FLOAT_EQ(fov(), 60.f);
  gameplay().NitroButtonClickedUp();
  EXPECT_FLOAT_EQ(throttle(), 0.f);
}

TEST_F(Nitro, ReleasingRefillsTheBarAtOnceAndTheNextPressIsAFreshBoost) {
  openBus();
  gameplay().NitroButtonClickedDown();
  seconds(1.0);
  gameplay().NitroButtonClickedUp();
  frames(1);
  EXPECT_FLOAT_EQ(bar(), 1.f);
  EXPECT_FALSE(burning());
  gameplay().NitroButtonClickedDown();
  // A bar left at 0.7 would last only about 2.3 s, so a boost still on after 3.2 s proves the
  // refill.
  seconds(3.2);
  EXPECT_TRUE(VehicleNitro::NitroClicked) << "a whole bar again";
  seconds(0.2);
  EXPECT_FALSE(VehicleNitro::NitroClicked);
}

TEST_F(Nitro, ABoostPadStartsABoostWithoutTheButtonOrTheThrottle) {
  openBus();
  // Puts the bus straight onto the pad, facing along the road. The frames that follow give the
  // contact time to be noticed.
  body().setPose({0.f, 1.7f, 150.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
  frames(3);
  EXPECT_TRUE(VehicleNitro::NitroClicked);
  EXPECT_TRUE(nitro().nitrobarimage);
  EXPECT_TRUE(burning());
  EXPECT_FLOAT_EQ(throttle(), 0.f);
  body().setPose({0.f, 1.7f, 200.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
  frames(3);
  // This flag follows the contact with the pad, while NitroClicked follows the boost. Leaving the
  // pad clears only the first.
  EXPECT_FALSE(nitro().nitrobarimage) << "left the pad";
  EXPECT_TRUE(VehicleNitro::NitroClicked) << "the boost runs on";
  // Longer than the 3.33 s of a full bar, so the boost ends without any button.
  seconds(3.4);
  EXPECT_FALSE(VehicleNitro::NitroClicked);
  EXPECT_GT(speed(), 15.f) << "pushed along with no throttle";
}

TEST_F(Nitro, AModeThatIsNotAModeIsReportedAndActsAsAcceleration) {
  openScene("Space", SpaceScene(7));
  // Replaced while the scene opens, before any boost, and reported once.
  EXPECT_EQ(nitro().mode, VehicleNitro::Acceleration);
  EXPECT_EQ(logs.count("VehicleNitro on /Rocket: mode 7 is not a mode (0 Acceleration, 1 "
                       "Impulse); using Acceleration"),
            1);
}

}  // namespace
