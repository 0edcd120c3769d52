/*
 * Gives a body one interface whether or not it is in the physics world. With a record, calls act
 * on the Bullet body at once; without one, velocities and pushes are stored in the component.
 * Vectors from callers are checked first, because one NaN would spread through the simulation.
 * Whatever should set a body moving also wakes it, since Bullet doesn't move sleeping bodies.
 */
#include "platform/physics/rigid_body.h"

#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/physics/world_impl.h"

namespace physics {

using detail::toBt;
using detail::toGlm;

namespace {

bool finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool checked(const RigidBody& rb, const glm::vec3& v, const char* what) {
  if (finite(v)) return true;
  engine::log("RigidBody on " + rb.object().path() + ": " + what + " is not a number; ignored");
  return false;
}

}  // namespace

RigidBody::~RigidBody() {
  detail::unpend(*this);
  if (record_) record_->world->removeBody(*record_, false);
}

void RigidBody::onEnabled() {
  detail::pend(*this);
}

void RigidBody::onDisabled() {
  detail::unpend(*this);
  // Motion doesn't survive being switched off: stored velocities and pushes are dropped too.
  velocity_ = angularVelocity_ = glm::vec3(0.f);
  pushes_.clear();
  if (record_) {
    PhysicsWorld::Impl* w = record_->world;
    w->removeBody(*record_, true);
    w->drainIfIdle();
  }
}

glm::vec3 RigidBody::velocity() const {
  return record_ ? toGlm(record_->body->getLinearVelocity()) : velocity_;
}

void RigidBody::setVelocity(const glm::vec3& v) {
  if (!checked(*this, v, "velocity")) return;
  if (!record_) {
    // Stored for a body outside the world; on a live kinematic body the call is silently ignored.
    velocity_ = v;
  } else if (!record_->kinematic) {
    record_->body->setLinearVelocity(toBt(v));
    record_->body->activate(true);
  }
}

glm::vec3 RigidBody::angularVelocity() const {
  return record_ ? toGlm(record_->body->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::setAngularVelocity(const glm::vec3& w) {
  if (!checked(*this, w, "angular velocity")) return;
  if (!record_) {
    angularVelocity_ = w;
  } else if (!record_->kinematic) {
    // The setter doesn't apply the angular factor itself, so an axis with factor 0 would start to
    // spin without this.
    record_->body->setAngularVelocity(toBt(w) * record_->body->getAngularFactor());
    record_->body->activate(true);
  }
}

void RigidBody::push(const glm::vec3& v, ForceMode mode, bool torque) {
  if (!checked(*this, v, torque ? "torque" : "force")) return;
  if (!record_) {
    // Kept with its mode, because turning an acceleration into a force needs the record's mass or
    // inertia.
    pushes_.push_back({v, mode, torque});
    return;
  }
  if (record_->kinematic) return;  // feels nothing
  btRigidBody& b = *record_->body;
  const btVector3 x = toBt(v);
  if (!torque) {
    switch (mode) {
      case ForceMode::Force:
        b.applyCentralForce(x);
        break;
      case ForceMode::Acceleration:
        // Bullet divides forces by the mass, so multiplying first cancels it: 3 m/s² on a mass of
        // 4 is a force of 12.
        b.applyCentralForce(x * record_->mass);
        break;
      case ForceMode::Impulse:
        b.applyCentralImpulse(x);
        break;
      case ForceMode::VelocityChange:
        // Changes the velocity directly, so the mass plays no part.
        b.setLinearVelocity(b.getLinearVelocity() + x);
        break;
    }
  } else {
    switch (mode) {
      case ForceMode::Force:
        b.applyTorque(x);
        break;
      case ForceMode::Acceleration: {
        // The torque that gives this angular acceleration whatever the body's inertia.
        const btMatrix3x3& inv = b.getInvInertiaTensorWorld();
        // A body that can't turn about some axis has a zero there and no inverse, so the push is
        // dropped. With an inverse inertia of 0.5, an acceleration of 3 needs a torque of 6.
        if (inv.determinant() != 0.f) b.applyTorque(inv.inverse() * x);
        break;
      }
      case ForceMode::Impulse:
        b.applyTorqueImpulse(x);
        break;
      case ForceMode::VelocityChange:
        b.setAngularVelocity(b.getAngularVelocity() + x * b.getAngularFactor());
        break;
    }
  }
  b.activate(true);
}

void RigidBody::addForce(const glm::vec3& f, ForceMode mode) {
  push(f, mode, false);
}
void RigidBody::addTorque(const glm::vec3& t, ForceMode mode) {
  push(t, mode, true);
}

void RigidBody::setKinematic(bool on) {
  // The field is set even without a record; a live body is updated at once.
  isKinematic = on;
  if (record_) record_->world->applyBodyFields(*record_);
}

void RigidBody::setFreezeRotation(bool on) {
  freezeRotation = on;
  if (record_) record_->world->applyBodyFields(*record_);
}

void RigidBody::setPose(const glm::vec3& position, const glm::quat& rotation) {
  if (!checked(*this, position, "pose position") ||
      !std::isfinite(rotation.w + rotation.x + rotation.y + rotation.z) ||
      glm::length(rotation) < 1e-6f) {
    // A bad position was already logged by the check above, so only the rotation is reported here.
    if (finite(position))
      engine::log("RigidBody on " + object().path() + ": pose rotation is not a rotation; ignored");
    return;
  }
  const glm::quat q = glm::normalize(rotation);
  engine::Transform& t = object().transform();
  t.setPosition(position);
  t.setRotation(q);
  // A placed body starts at rest, and pushes queued before the move don't act on it afterwards.
  velocity_ = angularVelocity_ = glm::vec3(0.f);
  pushes_.clear();
  if (!record_) return;
  record_->world->teleport(*record_, detail::toBt(position, q), false);
  // Read back after both setters, as the record keeps the pose in local terms while the arguments
  // go to the world as they are.
  record_->writtenPosition = t.localPosition;
  record_->writtenRotation = t.localRotation;
}

void RigidBody::wakeUp() {
  if (record_) record_->body->activate(true);
}

bool RigidBody::sleeping() const {
  // False outside the world, and also for a body that is only about to fall asleep.
  return record_ && record_->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace physics
