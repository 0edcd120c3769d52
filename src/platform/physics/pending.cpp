// Components and step listeners waiting for a world, and how they join and leave one.
#include <algorithm>
#include <utility>

#include "platform/physics/step_listener.h"
#include "platform/physics/world_impl.h"

namespace physics::detail {

// One set of queues for the whole program, built on first use, so components can queue before a
// world exists.
Pending& pending() {
  static Pending p;
  return p;
}

void pend(RigidBody& b) {
  if (Access::pending(b) || Access::record(b)) return;
  Access::pending(b) = true;
  pending().bodies.push_back(&b);
}

// The flag mirrors membership of the list, so queueing twice adds one entry, and a collider
// already in the world is left alone.
void pend(Collider& c) {
  if (Access::pending(c) || Access::record(c)) return;
  Access::pending(c) = true;
  Access::waiting(c) = false;
  pending().colliders.push_back(&c);
}

// Does nothing when the body isn't queued, so the destructor and onDisabled can call it without
// checking.
void unpend(RigidBody& b) {
  if (!std::exchange(Access::pending(b), false)) return;
  std::erase(pending().bodies, &b);
}

void unpend(Collider& c) {
  if (!std::exchange(Access::pending(c), false)) return;
  std::erase(pending().colliders, &c);
}

// ---------------------------------------------------------------------------------------------

StepListener::~StepListener() {
  stopListening();
}

// A repeated call changes the object but doesn't queue the listener again.
void StepListener::listen(engine::SceneObject& object) {
  object_ = &object;
  if (world_ || pending_) return;
  pending_ = true;
  pending().listeners.push_back(this);
}

void StepListener::stopListening() {
  if (std::exchange(pending_, false)) std::erase(pending().listeners, this);
  // world_ is already null while dropBullet runs, so the world is passed to it; a second call
  // finds nothing to leave.
  if (PhysicsWorld::Impl* w = std::exchange(world_, nullptr)) {
    dropBullet(*w);
    std::erase(w->listeners, this);
  }
}

}  // namespace physics::detail
