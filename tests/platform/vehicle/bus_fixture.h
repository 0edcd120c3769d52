#pragma once
// A physics world with flat ground and a bus built as the game builds one: a 12 m, 8 t body with a
// low centre of mass, one box collider and a vehicle controller driven by a test pedal input.
#include "../physics/world_fixture.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_input_base.h"

namespace vehicle_testing {

// Hands its fields to the vehicle on every physics step.
class Pedals : public vehicle::VehicleInputBase {
 public:
  float steer = 0.f, throttle = 0.f, brake = 0.f, handbrake = 0.f;
  int handOvers = 0;

 protected:
  void handOver(vehicle::VehicleController& v) override {
    ++handOvers;
    v.move(steer, throttle, brake, handbrake);
  }
};

class BusFixture : public physics_testing::WorldFixture {
 protected:
  BusFixture();
  engine::SceneObject& bus(const std::string& name, const glm::vec3& position,
                           float yawDegrees = 0.f);
  static vehicle::VehicleController& controller(engine::SceneObject& bus);
  static Pedals& pedals(engine::SceneObject& bus);
  static float speed(engine::SceneObject& bus) { return controller(bus).forwardSpeed(); }
  static float uprightness(engine::SceneObject& bus);  // the up axis's height, 1 when level

  static constexpr float kRideHeight = 1.4f;  // the bus object's origin above the ground
};

}  // namespace vehicle_testing
