// The world step: take in new components, follow the scene, step Bullet once, write poses back.
#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/bullet_pool.h"
#include "platform/physics/step_listener.h"
#include "platform/physics/world_impl.h"

namespace physics {

using detail::Access;
using detail::BodyRecord;

namespace {

// Decides which pairs reach the narrow phase: the groups, and never a body with its own triggers.
struct PairFilter : btOverlapFilterCallback {
  static const BodyRecord* owner(const btBroadphaseProxy* p) {
    auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
    if (o->getUserIndex() == detail::kBodyObject)
      return static_cast<BodyRecord*>(o->getUserPointer());
    if (o->getUserIndex() == detail::kColliderObject)
      return static_cast<detail::ColliderRecord*>(o->getUserPointer())->body;
    return nullptr;
  }
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
      return false;
    const BodyRecord* oa = owner(a);
    return !oa || oa != owner(b);
  }
};

}  // namespace

PhysicsWorld::Impl::Impl() : filter(std::make_unique<PairFilter>()) {
  world.setGravity(gravity);
  world.getPairCache()->setOverlapFilterCallback(filter.get());
  // Only moving things refresh their bounds; static pieces sleep.
  world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
  // Components outlive a world that goes first: they wait for the next one.
  for (detail::StepListener* l : listeners) {
    l->dropBullet(*this);
    l->world_ = nullptr;
    l->pending_ = true;
    detail::pending().listeners.push_back(l);
  }
  listeners.clear();
  events.clear();
  pairs.clear();
  std::vector<RigidBody*> liveBodies;
  std::vector<Collider*> liveColliders;
  for (auto& b : bodies) liveBodies.push_back(b->component);
  for (auto& c : colliders) liveColliders.push_back(c->collider);
  while (!bodies.empty()) removeBody(*bodies.back(), false);
  while (!colliders.empty()) removeCollider(*colliders.back(), false);
  for (RigidBody* b : liveBodies)
    if (detail::liveComponent(*b)) detail::pend(*b);
  for (Collider* c : liveColliders)
    if (detail::liveComponent(*c) && !Access::pending(*c)) detail::pend(*c);
}

void PhysicsWorld::Impl::step(engine::Engine& e, float dt) {
  silent = false;
  stepSeconds = dt;
  // A world the last scene has left empty starts as a new one: the broadphase's tree and the
  // solver's seed would otherwise carry that scene's history into this one's contacts.
  if (bodies.empty() && colliders.empty()) {
    pairs.clear();
    broadphase.resetPool(&dispatcher);
    solver.reset();
  }
  adoptPending(e);
  syncBodies();
  for (std::size_t i = 0; i < listeners.size(); ++i) listeners[i]->beforeStep(*this);
  world.stepSimulation(dt, 0);  // one step of exactly dt
  writeBack();
  for (std::size_t i = 0; i < listeners.size(); ++i) listeners[i]->afterStep(*this);
  collectPairs();
  comparePairs();
  drainIfIdle();
}

void PhysicsWorld::Impl::syncBodies() {
  for (auto& rec : bodies) {
    BodyRecord& r = *rec;
    if (fieldsChanged(r)) applyBodyFields(r);
    btRigidBody& b = *r.body;
    engine::Transform& t = r.component->object().transform();
    if (r.kinematic) {
      // Bullet derives its velocity from last step's pose, so it pushes what it meets.
      const detail::Pose pose = detail::decompose(t.worldMatrix());
      b.setWorldTransform(pose.transform() * btTransform(btQuaternion::getIdentity(), r.comOffset));
      placeTriggers(r);
      continue;
    }
    if (t.localPosition != r.writtenPosition || t.localRotation != r.writtenRotation) {
      // A script moved the object: the body goes there, keeping its motion.
      teleport(r, detail::decompose(t.worldMatrix()).transform(), true);
      r.writtenPosition = t.localPosition;
      r.writtenRotation = t.localRotation;
    }
    r.stepVelocity = b.getLinearVelocity();
    r.stepAngular = b.getAngularVelocity();
    if (b.isActive()) placeTriggers(r);
  }
}

void PhysicsWorld::Impl::writeBack() {
  for (auto& rec : bodies) {
    BodyRecord& r = *rec;
    if (r.kinematic || !r.body->isActive()) continue;
    const btTransform frame = r.objectFrame();
    engine::SceneObject& o = r.component->object();
    engine::Transform& t = o.transform();
    const glm::vec3 p = detail::toGlm(frame.getOrigin());
    const glm::quat q = detail::toGlm(frame.getRotation());
    if (o.parent()) {
      t.setPosition(p);
      t.setRotation(q);
    } else {
      t.localPosition = p;
      t.localRotation = q;
    }
    r.writtenPosition = t.localPosition;
    r.writtenRotation = t.localRotation;
  }
}

// ---------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_((detail::useBulletPool(), std::make_unique<Impl>())) {}
PhysicsWorld::~PhysicsWorld() {
  if (engine::Engine* e = engine::Engine::currentOrNull()) e->removeSubsystem(this);
}

void PhysicsWorld::physicsStep(engine::Engine& engine, float dt) {
  impl_->step(engine, dt);
}

void PhysicsWorld::sceneChanging(engine::Engine&) {
  impl_->silent = true;
  impl_->events.clear();
}

void PhysicsWorld::setGravity(const glm::vec3& g) {
  if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z)) {
    engine::log("PhysicsWorld: gravity must be finite; keeping the old one");
    return;
  }
  impl_->gravity = detail::toBt(g);
  impl_->world.setGravity(impl_->gravity);
  for (auto& r : impl_->bodies)
    if (r->useGravity && !r->kinematic) {
      r->body->setGravity(impl_->gravity);
      r->body->activate(true);
    }
}

PhysicsWorld* PhysicsWorld::current() {
  engine::Engine* e = engine::Engine::currentOrNull();
  if (!e) return nullptr;
  for (engine::Subsystem* s : e->subsystems())
    if (auto* w = dynamic_cast<PhysicsWorld*>(s)) return w;
  return nullptr;
}

}  // namespace physics
