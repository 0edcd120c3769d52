/*
 * Moves a collider in and out of the physics world as it is enabled, disabled, refreshed or
 * destroyed; leaving is immediate, while joining only queues it.
 */
#include "platform/physics/collider.h"

#include "platform/engine/object.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/world_impl.h"

namespace physics {

Collider::~Collider() {
  detail::unpend(*this);
  if (record_) record_->world->removeCollider(*record_, false);
}

RigidBody* Collider::attachedRigidbody() const {
  return object().getComponentInParent<RigidBody>();
}

void Collider::onEnabled() {
  detail::pend(*this);
}

void Collider::onDisabled() {
  detail::unpend(*this);
  // Cleared so that enabling it again starts afresh, even after its fields were rejected.
  waiting_ = rejected_ = false;
  if (record_) {
    PhysicsWorld::Impl* w = record_->world;
    w->removeCollider(*record_, true);
    w->drainIfIdle();
  }
}

void Collider::refresh() {
  rejected_ = false;
  PhysicsWorld::Impl* w = record_ ? record_->world : nullptr;
  // Removal must come before pend, which ignores a collider that still has a record. One waiting
  // for its body isn't queued.
  if (w) w->removeCollider(*record_, true);
  if (!waiting_ && detail::liveComponent(*this)) detail::pend(*this);
  if (w) w->drainIfIdle();
}

}  // namespace physics
