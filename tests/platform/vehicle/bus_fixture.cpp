/*
 * Sets up flat ground and assembles a bus from a rigid body, a box collider, a vehicle controller
 * and test pedals, with accessors for its parts.
 */
#include "bus_fixture.h"

#include "platform/engine/object.h"
#include "platform/vehicle/vehicle_types.h"

namespace vehicle_testing {

BusFixture::BusFixture() {
  vehicle::registerTypes();
  // A slab 1 m thick centred at -0.5 puts the top surface at y 0.
  box("Ground", {0.f, -0.5f, 0.f}, {6000.f, 1.f, 6000.f});  // 3 km each way
}

engine::SceneObject& BusFixture::bus(const std::string& name, const glm::vec3& position,
                                     float yawDegrees) {
  engine::SceneObject& o = engine->createObject(name);
  o.transform().localPosition = position;
  o.transform().localRotation = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0.f, 1.f, 0.f));
  auto& rb = o.addComponent<physics::RigidBody>();
  rb.mass = 8000.f;
  rb.centerOfMass = {0.f, -0.6f, 0.f};
  auto& shell = o.addComponent<physics::BoxCollider>();
  shell.size = {2.5f, 2.8f, 12.f};
  // The box spans y -0.9 to 1.9 around the origin, so at ride height 1.4 its underside clears the
  // ground by 0.5 m.
  shell.center = {0.f, 0.5f, 0.f};
  o.addComponent<vehicle::VehicleController>();
  o.addComponent<Pedals>();
  return o;
}

vehicle::VehicleController& BusFixture::controller(engine::SceneObject& bus) {
  return *bus.getComponent<vehicle::VehicleController>();
}

Pedals& BusFixture::pedals(engine::SceneObject& bus) {
  return *bus.getComponent<Pedals>();
}

float BusFixture::uprightness(engine::SceneObject& bus) {
  return bus.transform().up().y;
}

}  // namespace vehicle_testing
