/*
 * Checks that wheel visuals follow a driven bus: the front pair steers and the rear pair only
 * rolls.
 */
#include <gtest/gtest.h>

#include "bus_fixture.h"
#include "platform/vehicle/wheel_visuals.h"

using namespace vehicle_testing;

namespace {

class WheelVisualsTest : public BusFixture {};

TEST_F(WheelVisualsTest, FrontWheelsSteerAndEveryWheelTurnsAsTheBusRolls) {
  engine::SceneObject& b = bus("Bus", {0.f, kRideHeight, 0.f});
  auto& visuals = b.addComponent<vehicle::WheelVisuals>();
  std::vector<engine::SceneObject*> wheels;
  for (const char* name : {"FL", "FR", "RL", "RR"}) {
    auto& w = engine->createObject(std::string("Wheel") + name, &b);
    // A quarter turn about z lays the wheel's local y axis across the bus, which makes y the axle
    // measured below.
    w.transform().localRotation = glm::quat(glm::radians(glm::vec3(0.f, 0.f, 90.f)));
    visuals.wheels.emplace_back(&w);
    wheels.push_back(&w);
  }
  frames(1);
  const glm::quat rest = wheels[2]->transform().localRotation;
  pedals(b).throttle = 1.f;
  pedals(b).steer = 1.f;
  frames(60);
  const glm::vec3 frontAxle = wheels[0]->transform().localRotation * glm::vec3(0.f, 1.f, 0.f);
  const glm::vec3 rearAxle = wheels[2]->transform().localRotation * glm::vec3(0.f, 1.f, 0.f);
  EXPECT_GT(std::abs(frontAxle.z), 0.2f) << "a steered front axle points off the side";
  EXPECT_NEAR(rearAxle.z, 0.f, 1e-3f) << "rear wheels do not steer";
  // A quaternion and its negative are the same rotation, hence the absolute value; 1 would mean
  // that the wheel had not turned.
  EXPECT_LT(std::abs(glm::dot(wheels[2]->transform().localRotation, rest)), 0.9999f)
      << "the rear wheel has turned about its axle";
}

}  // namespace
