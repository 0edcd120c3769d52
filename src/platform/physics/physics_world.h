#pragma once
// The physics world: a subsystem the engine steps at 0.02 s. After each world step it compares
// the trigger overlaps with the previous step's and reports enter (once), stay (every step) and
// leave (once, also when the overlap ends because an object was moved, hidden, destroyed or its
// collider switched off), and the beginning of solid contacts.
#include <glm/vec3.hpp>
#include <memory>

#include "platform/engine/subsystem.h"

namespace physics {

struct RaycastHit {
  class Collider* collider = nullptr;
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f};
  float distance = 0.f;
};

class PhysicsWorld : public engine::Subsystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  void setGravity(const glm::vec3& g);
  bool raycast(const glm::vec3& from, const glm::vec3& direction, float maxDistance,
               RaycastHit* hit) const;  // solid colliders only

  void physicsStep(engine::Engine& engine, float dt) override;
  void sceneChanging(engine::Engine& engine) override;

  static PhysicsWorld* current();  // the world of the running engine, if any
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

void registerTypes();

}  // namespace physics
