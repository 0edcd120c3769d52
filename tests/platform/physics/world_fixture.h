#pragma once
// A headless engine with a physics world stepped one 0.02 s step at a time, and a probe that
// writes the physics reports its object gets as "receiver:kind:other" (object names).
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "support/engine_fixture.h"

namespace physics_testing {

std::vector<std::string>& reports();
int reportCount(const std::string& entry);

class Probe : public engine::Behaviour {
 public:
  std::function<void(Probe&, physics::Collider&)> atEnter;
  std::vector<physics::Contact> contacts;

  void onTriggerEnter(physics::Collider& other) override;
  void onTriggerStay(physics::Collider& other) override { note("stay", other); }
  void onTriggerLeave(physics::Collider& other) override { note("leave", other); }
  void onContactBegin(const physics::Contact& c) override;

 private:
  void note(const char* kind, physics::Collider& other);
};

class WorldFixture : public testing_support::EngineFixture {
 protected:
  WorldFixture();
  ~WorldFixture() override;

  void steps(int n);  // exactly n physics steps, through frames
  engine::SceneObject& box(const std::string& name, const glm::vec3& position,
                           const glm::vec3& size, bool trigger = false);
  // A body with a sphere collider, gravity off unless asked.
  engine::SceneObject& ball(const std::string& name, const glm::vec3& position, float mass = 1.f,
                            bool gravity = false);
  Probe& probe(engine::SceneObject& o) { return o.addComponent<Probe>(); }

  physics::PhysicsWorld world;
};

}  // namespace physics_testing
