// Taking components into the Bullet world and letting them go.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/compat.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/shapes.h"
#include "platform/physics/step_listener.h"
#include "platform/physics/world_impl.h"

namespace physics {

using detail::Access;
using detail::BodyRecord;
using detail::ColliderRecord;

namespace {

constexpr float kMinMass = 1e-4f;

// Comparing bits makes a NaN equal to itself, which == would not. The price is that 0 and -0 count
// as different, which merely applies the fields once more.
bool same(float a, float b) {
  return compat::bit_cast<std::uint32_t>(a) == compat::bit_cast<std::uint32_t>(b);
}
bool same(const glm::vec3& a, const glm::vec3& b) {
  return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z);
}

// The caller picks the fallback: the object's origin for a new body, the offset in use for an
// edited one.
glm::vec3 usableCom(const RigidBody& rb, const glm::vec3& fallback) {
  const glm::vec3 c = rb.centerOfMass;
  if (std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z)) return c;
  engine::log("RigidBody on " + rb.object().path() +
              ": centerOfMass is not a number; keeping the last good one");
  return fallback;
}

// Refuses NaN, infinity and anything below kMinMass, so the mass handed to Bullet has a finite
// inverse and is not zero, which Bullet reads as immovable.
float usableMass(const RigidBody& rb, float fallback) {
  if (std::isfinite(rb.mass) && rb.mass >= kMinMass) return rb.mass;
  engine::log("RigidBody on " + rb.object().path() + ": mass must be above 0 (got " +
              std::to_string(rb.mass) + "); simulating with " + std::to_string(fallback));
  return fallback;
}

// Bullet damps by (1 - d) per second; our drag is a rate, as in dv/dt = -drag * v.
float damping(float drag) {
  // Bullet multiplies the velocity by (1 - d)^dt, which with d = 1 - exp(-drag) is exactly
  // exp(-drag * dt). A drag of 0.5 gives d of about 0.39 and keeps about 99% of the speed over a
  // 0.02 s step. Negative and non-finite drags count as none.
  if (!std::isfinite(drag) || drag <= 0.f) return 0.f;
  return std::clamp(1.f - std::exp(-drag), 0.f, 1.f);
}

// Walks the object and its children depth first, calling f on the live, unrejected colliders that
// name this owner as their body. A hidden or dying object cuts off its whole branch. f runs in the
// middle of the walk, so it must not add or remove components or children.
template <class F>
void forColliders(engine::SceneObject& o, const RigidBody& owner, F&& f) {
  if (!o.shownInScene() || o.destroyPending()) return;
  for (auto& c : o.components())
    if (auto* col = dynamic_cast<Collider*>(c.get());
        col && detail::liveComponent(*col) && !Access::rejected(*col))
      if (col->attachedRigidbody() == &owner) f(*col);
  for (std::size_t i = 0; i < o.childCount(); ++i) {
    engine::SceneObject& ch = *o.child(i);
    if (!ch.getComponent<RigidBody>()) forColliders(ch, owner, f);  // its own body's colliders
  }
}

// The groups depend on r.kinematic, so that must be up to date before the call. A kinematic body
// is not matched against static pieces or other kinematic ones, as neither could push it.
void addToWorld(btDiscreteDynamicsWorld& w, BodyRecord& r) {
  const bool kin = r.kinematic;
  w.addRigidBody(r.body.get(), kin ? detail::kKinematic : detail::kDynamic,
                 kin ? detail::kDynamic | detail::kMovingTrigger | detail::kStaticTrigger
                     : detail::kAllGroups);
  if (kin) r.body->forceActivationState(DISABLE_DEACTIVATION);
  // This has to follow addRigidBody, which can give the body the world's gravity.
  if (!r.useGravity || kin) r.body->setGravity(btVector3(0.f, 0.f, 0.f));
}

// Bullet wants a body out of the world while its shape or flags change.
template <class F>
void withBodyOut(btDiscreteDynamicsWorld& w, BodyRecord& r, F&& change) {
  // The broadphase handle tells whether the body is in the world. A body still being built has
  // none and stays out, and a nested call leaves the re-adding to the outer one.
  const bool inWorld = r.body->getBroadphaseHandle() != nullptr;
  if (inWorld) w.removeRigidBody(r.body.get());
  change();
  if (inWorld) addToWorld(w, r);
}

// Run this after a change to the mass, the kinematic state or the compound's children, since the
// inertia comes from all three.
void updateMass(BodyRecord& r) {
  btRigidBody& b = *r.body;
  if (r.kinematic) {
    b.setMassProps(0.f, btVector3(0.f, 0.f, 0.f));
    // Zero mass marks a body static; a kinematic one must stay among the moving.
    b.setCollisionFlags((b.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                        btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    btVector3 inertia(0.f, 0.f, 0.f);
    if (r.compound->getNumChildShapes() > 0) r.compound->calculateLocalInertia(r.mass, inertia);
    // A body with no solid shape still turns like a small ball rather than not at all.
    if (inertia.isZero()) inertia.setValue(0.1f * r.mass, 0.1f * r.mass, 0.1f * r.mass);
    b.setMassProps(r.mass, inertia);
  }
  b.updateInertiaTensor();
  // Bullet keeps one friction and one bounciness per body, so the first solid collider speaks for
  // the whole compound. Removing a collider can change which one is first.
  if (!r.solids.empty()) {
    b.setFriction(r.solids.front()->collider->friction);
    b.setRestitution(r.solids.front()->collider->bounciness);
  }
}

// A static piece goes into the broadphase only, not into the world's list of objects: Bullet
// walks that list several times a step (bounds, islands, kinematic state) and a static piece
// never changes there. Contacts, rays and pair reports reach it through the broadphase as
// before; removeCollisionObject finds no list entry and frees the proxy alone.
void addStatic(btCollisionWorld& w, btCollisionObject& o, int group, int mask) {
  btVector3 lo, hi;
  o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
  o.setBroadphaseHandle(w.getBroadphase()->createProxy(
      lo, hi, o.getCollisionShape()->getShapeType(), &o, group, mask, w.getDispatcher()));
}

// Bullet tests each piece it adds against every piece already in its tree, though static
// pieces never pair with each other: a level's hundreds of road boxes cost it most of their
// adding. A batch adds them untested, then tests each moving object (bodies and their triggers,
// the only ones in the world's list) once against the tree: the same pairs, far fewer visits.
class StaticBatch {
 public:
  StaticBatch(btCollisionWorld& world, btDbvtBroadphase& broadphase)
      : world_(world), bp_(broadphase), deferred_(broadphase.m_deferedcollide) {
    bp_.m_deferedcollide = true;
  }
  ~StaticBatch() {
    bp_.m_deferedcollide = deferred_;
    if (deferred_) return;  // Bullet finds them at its next step anyway
    btOverlappingPairCache& cache = *bp_.m_paircache;
    Adder adder(cache);
    btCollisionObjectArray& moving = world_.getCollisionObjectArray();
    for (int i = 0; i < moving.size(); ++i) {
      adder.proxy = static_cast<btDbvtProxy*>(moving[i]->getBroadphaseHandle());
      if (!adder.proxy) continue;
      const btDbvtVolume& volume = adder.proxy->leaf->volume;
      bp_.m_sets[0].collideTV(bp_.m_sets[0].m_root, volume, adder);
      bp_.m_sets[1].collideTV(bp_.m_sets[1].m_root, volume, adder);
    }
    // One by one, each test counted as a new pair, which makes the next step look over all
    // pairs for ones that no longer overlap; so must this.
    bp_.m_newpairs = std::max(bp_.m_newpairs, cache.getNumOverlappingPairs());
  }
  StaticBatch(const StaticBatch&) = delete;
  StaticBatch& operator=(const StaticBatch&) = delete;

 private:
  struct Adder : btDbvt::ICollide {
    explicit Adder(btOverlappingPairCache& c) : cache(c) {}
    void Process(const btDbvtNode* leaf) override {
      auto* a = proxy;
      auto* b = static_cast<btDbvtProxy*>(leaf->data);
      if (a == b) return;
      if (a > b) std::swap(a, b);  // as Bullet orders a pair
      cache.addOverlappingPair(a, b);
    }
    btOverlappingPairCache& cache;
    btDbvtProxy* proxy = nullptr;
  };

  btCollisionWorld& world_;
  btDbvtBroadphase& bp_;
  const bool deferred_;
};

}  // namespace

bool detail::liveComponent(const engine::Behaviour& b) {
  return b.activeAndEnabled() && !b.destroyPending() && !b.object().destroyPending();
}

btRigidBody* PhysicsWorld::Impl::bulletBody(const RigidBody& rb) const {
  BodyRecord* r = Access::record(const_cast<RigidBody&>(rb));
  return r && r->body->getBroadphaseHandle() ? r->body.get() : nullptr;
}

void PhysicsWorld::Impl::adoptPending(engine::Engine& e) {
  detail::Pending& p = detail::pending();
  if (p.bodies.empty() && p.colliders.empty() && p.listeners.empty()) return;
  // A world serves one engine at a time; an empty one can move on to the next.
  if (!engine || (engine != &e && bodies.empty() && colliders.empty())) engine = &e;
  if (engine != &e) return;
  auto mine = [&](auto* c) { return &c->object().engine() == &e; };
  std::vector<RigidBody*> newBodies;
  std::vector<Collider*> newColliders;
  std::erase_if(p.bodies, [&](RigidBody* b) { return mine(b) && (newBodies.push_back(b), true); });
  std::erase_if(p.colliders,
                [&](Collider* c) { return mine(c) && (newColliders.push_back(c), true); });
  for (RigidBody* b : newBodies) {
    Access::pending(*b) = false;
    buildBody(*b);
  }
  if (!newColliders.empty()) {
    StaticBatch batch(world, broadphase);
    for (Collider* c : newColliders)
      if (Access::pending(*c)) {  // a body built above may have taken it
        Access::pending(*c) = false;
        buildCollider(*c);
      }
  }
  std::erase_if(p.listeners, [&](detail::StepListener* l) {
    if (&l->listenerObject()->engine() != &e) return false;
    l->pending_ = false;
    l->world_ = this;
    listeners.push_back(l);
    return true;
  });
}

void PhysicsWorld::Impl::addBody(BodyRecord& r) {
  if (!r.body->getBroadphaseHandle()) addToWorld(world, r);
}

// Makes the record and a Bullet body outside the world, attaches the colliders, applies the
// fields, and only then lets the body join and receive its starting motion. Joining last spares
// taking it out again for each collider.
void PhysicsWorld::Impl::buildBody(RigidBody& rb) {
  engine::SceneObject& obj = rb.object();
  auto rec = std::make_unique<BodyRecord>();
  BodyRecord& r = *rec;
  r.world = this;
  r.component = &rb;
  r.id = nextId++;
  r.compound = std::make_unique<btCompoundShape>(false);  // a few children: no tree
  r.mass = usableMass(rb, 1.f);
  r.seenMass = rb.mass;
  r.com = usableCom(rb, glm::vec3(0.f));
  r.seenCom = rb.centerOfMass;
  const glm::mat4 m = obj.transform().worldMatrix();
  const detail::Pose pose = detail::decompose(m);
  // The centre goes through the full matrix, scale included, and is then turned back by the
  // rotation alone. At scale 2 a local offset of (0, 1, 0) becomes a comOffset of (0, 2, 0).
  const glm::vec3 comWorld = glm::vec3(m * glm::vec4(r.com, 1.f));
  r.comOffset = detail::toBt(glm::inverse(pose.rotation) * (comWorld - pose.position));
  const btTransform frame = pose.transform();

  btRigidBody::btRigidBodyConstructionInfo info(r.mass, nullptr, r.compound.get());
  r.body = std::make_unique<btRigidBody>(info);
  r.body->setUserPointer(&r);
  r.body->setUserIndex(detail::kBodyObject);
  const btTransform start = frame * btTransform(btQuaternion::getIdentity(), r.comOffset);
  r.body->setWorldTransform(start);
  // Bullet derives a kinematic body's velocity from the gap between this transform and the current
  // one, so leaving it at the origin would look like a huge jump.
  r.body->setInterpolationWorldTransform(start);
  r.slot = bodies.size();
  // Must be set before the colliders are built: buildCollider finds its owner through it, and with
  // null here would leave them waiting.
  Access::record(rb) = &r;
  bodies.push_back(std::move(rec));

  // A collider may already be in the world as a static piece, made when this body was off. It is
  // removed, with its overlaps reported as ended, and built again as part of the body.
  forColliders(obj, rb, [&](Collider& c) {
    if (ColliderRecord* old = Access::record(c)) removeCollider(*old, true);  // was static
    detail::unpend(c);
    Access::waiting(c) = false;
    buildCollider(c);
  });
  r.kinematic = !rb.isKinematic;  // the first application sets every flag
  applyBodyFields(r);
  addBody(r);
  // Velocities and pushes given before the body existed take effect now, in the order they were
  // queued. A kinematic body ignores them, and the queue is cleared either way.
  if (!r.kinematic) {
    r.body->setLinearVelocity(detail::toBt(Access::velocity(rb)));
    r.body->setAngularVelocity(detail::toBt(Access::angularVelocity(rb)));
    for (const auto& p : Access::pushes(rb)) {
      if (p.torque)
        rb.addTorque(p.value, p.mode);
      else
        rb.addForce(p.value, p.mode);
    }
  }
  Access::pushes(rb).clear();
  // Recording the present local pose keeps the first check from mistaking it for a move by a
  // script.
  r.writtenPosition = obj.transform().localPosition;
  r.writtenRotation = obj.transform().localRotation;
  placeTriggers(r);
}

// Mass and centre are compared with the raw values last seen, not with those simulated: after a
// NaN mass the body runs on its old mass, yet the field counts as unchanged.
bool PhysicsWorld::Impl::fieldsChanged(const BodyRecord& r) const {
  const RigidBody& rb = *r.component;
  return !same(rb.mass, r.seenMass) || !same(rb.drag, r.drag) ||
         !same(rb.angularDrag, r.angularDrag) || rb.useGravity != r.useGravity ||
         rb.isKinematic != r.kinematic || rb.freezeRotation != r.freeze ||
         !same(rb.centerOfMass, r.seenCom);
}

void PhysicsWorld::Impl::applyBodyFields(BodyRecord& r) {
  RigidBody& rb = *r.component;
  btRigidBody& b = *r.body;
  if (!same(rb.mass, r.seenMass)) {
    r.seenMass = rb.mass;
    r.mass = usableMass(rb, r.mass);
  }
  // objFrame is read while comOffset still holds the old value, so the object stays put while the
  // body's origin moves. If the offset goes from 0 to 1 along x, the body moves by +1, its
  // children by -1, and the colliders remain where they were.
  if (!same(rb.centerOfMass, r.seenCom)) {
    r.seenCom = rb.centerOfMass;
    // The body's origin is its centre of mass: move it and its children's offsets.
    const btTransform objFrame = r.objectFrame();
    const glm::mat4 m = rb.object().transform().worldMatrix();
    const detail::Pose pose = detail::decompose(m);
    r.com = usableCom(rb, r.com);
    r.comOffset = detail::toBt(glm::inverse(pose.rotation) *
                               (glm::vec3(m * glm::vec4(r.com, 1.f)) - pose.position));
    // Child i and solids[i] are the same collider, which this loop relies on. The bounds are
    // recomputed once at the end rather than for each child.
    withBodyOut(world, r, [&] {
      for (int i = 0; i < r.compound->getNumChildShapes(); ++i)
        r.compound->updateChildTransform(
            i, btTransform(btQuaternion::getIdentity(), -r.comOffset) * r.solids[i]->frame, false);
      r.compound->recalculateLocalAabb();
      const btTransform t = objFrame * btTransform(btQuaternion::getIdentity(), r.comOffset);
      b.setWorldTransform(t);
      b.setInterpolationWorldTransform(t);
    });
  }
  r.drag = rb.drag;
  r.angularDrag = rb.angularDrag;
  b.setDamping(damping(r.drag), damping(r.angularDrag));
  r.freeze = rb.freezeRotation;
  b.setAngularFactor(r.freeze ? 0.f : 1.f);
  if (r.freeze) b.setAngularVelocity(btVector3(0.f, 0.f, 0.f));
  r.useGravity = rb.useGravity;
  // The flag makes Bullet skip this body when it hands out the world's gravity, as it does when a
  // body is added.
  if (r.useGravity)
    b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  else
    b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  // The switch must be noted before r.kinematic is overwritten, and r.kinematic overwritten before
  // withBodyOut, because addToWorld picks the groups from it.
  const bool switchKinematic = rb.isKinematic != r.kinematic;
  r.kinematic = rb.isKinematic;
  auto apply = [&] {
    if (switchKinematic) {
      b.setLinearVelocity(btVector3(0.f, 0.f, 0.f));
      b.setAngularVelocity(btVector3(0.f, 0.f, 0.f));
      // A kinematic body carries DISABLE_DEACTIVATION, which the ordinary state setter does not
      // replace; forcing the state lets the body fall asleep again later.
      if (!r.kinematic) {
        b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        b.forceActivationState(ACTIVE_TAG);
      }
    }
    updateMass(r);
    // Bullet turns this acceleration into a force using the body's current mass, so it comes after
    // updateMass.
    b.setGravity(r.useGravity && !r.kinematic ? gravity : btVector3(0.f, 0.f, 0.f));
  };
  if (switchKinematic)
    withBodyOut(world, r, apply);  // its groups change
  else
    apply();
  // A sleeping body would not respond to the new values, for instance to gravity being switched
  // on.
  b.activate(true);
}

void PhysicsWorld::Impl::buildCollider(Collider& c) {
  RigidBody* rb = c.attachedRigidbody();
  BodyRecord* owner = nullptr;
  if (rb) {
    owner = Access::record(*rb);
    if (!owner) {
      if (Access::pending(*rb) && &rb->object().engine() == engine) {
        detail::unpend(*rb);
        buildBody(*rb);  // takes this collider in
        return;
      }
      Access::waiting(c) = true;  // its body is switched off or hidden
      return;
    }
  }
  const glm::mat4 m = c.object().transform().worldMatrix();
  const detail::Pose pose = detail::decompose(m);
  std::string error;
  std::unique_ptr<btCollisionShape> shape = detail::makeShape(c, pose.scale, &error);
  if (!shape) {
    engine::log(std::string(c.typeName().empty() ? "Collider" : c.typeName()) + " on " +
                c.object().path() + ": " + error + "; it stays out of the physics world");
    Access::rejected(c) = true;
    return;
  }
  auto rec = std::make_unique<ColliderRecord>();
  ColliderRecord& r = *rec;
  r.world = this;
  r.collider = &c;
  r.id = nextId++;
  r.body = owner;
  r.trigger = c.isTrigger;
  r.shape = std::move(shape);
  r.shape->setUserPointer(&r);
  const btTransform world = btTransform(detail::toBt(pose.rotation),
                                        detail::toBt(glm::vec3(m * glm::vec4(c.center, 1.f))));
  r.frame = owner ? owner->objectFrame().inverse() * world : world;
  r.slot = colliders.size();
  Access::record(c) = &r;
  colliders.push_back(std::move(rec));

  if (owner && !r.trigger) {
    withBodyOut(this->world, *owner, [&] {
      owner->compound->addChildShape(
          btTransform(btQuaternion::getIdentity(), -owner->comOffset) * r.frame, r.shape.get());
      owner->solids.push_back(&r);
      updateMass(*owner);
    });
    return;
  }
  r.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *r.object;
  o.setCollisionShape(r.shape.get());
  o.setUserPointer(&r);
  o.setUserIndex(detail::kColliderObject);
  o.setFriction(c.friction);
  o.setRestitution(c.bounciness);
  int group = detail::kStatic;
  int mask = detail::kDynamic | detail::kKinematic | detail::kMovingTrigger;
  if (r.trigger) {
    o.setCollisionFlags(
        btCollisionObject::CF_NO_CONTACT_RESPONSE |
        (owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT));
    group = owner ? detail::kMovingTrigger : detail::kStaticTrigger;
    mask =
        owner ? detail::kAllGroups : detail::kDynamic | detail::kKinematic | detail::kMovingTrigger;
  } else {
    o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  }
  o.setWorldTransform(owner ? owner->objectFrame() * r.frame : world);
  if (owner)
    this->world.addCollisionObject(&o, group, mask);
  else
    addStatic(this->world, o, group, mask);
  // Static pieces sleep so that only moving things refresh their bounds each step.
  if (!owner) o.forceActivationState(ISLAND_SLEEPING);
  if (owner) owner->triggers.push_back(&r);
}

void PhysicsWorld::Impl::placeTriggers(BodyRecord& r) {
  // Triggers are not part of the compound, so Bullet does not carry them along. Call this after
  // the body's pose changes, or they stay behind.
  if (r.triggers.empty()) return;
  const btTransform frame = r.objectFrame();
  for (ColliderRecord* t : r.triggers) t->object->setWorldTransform(frame * t->frame);
}

void PhysicsWorld::Impl::teleport(BodyRecord& r, const btTransform& objectFrame,
                                  bool keepVelocity) {
  btRigidBody& b = *r.body;
  const btTransform t = objectFrame * btTransform(btQuaternion::getIdentity(), r.comOffset);
  b.setWorldTransform(t);
  b.setInterpolationWorldTransform(t);
  if (!keepVelocity) {
    b.setLinearVelocity(btVector3(0.f, 0.f, 0.f));
    b.setAngularVelocity(btVector3(0.f, 0.f, 0.f));
    b.setInterpolationLinearVelocity(btVector3(0.f, 0.f, 0.f));
    b.setInterpolationAngularVelocity(btVector3(0.f, 0.f, 0.f));
    b.clearForces();
  }
  b.activate(true);
  // Moved in place, not taken out and put back (which allocates in Bullet every time a script
  // turns a walking figure): no sweep, and its old contact points dropped. Its pairs and their
  // algorithms stay, so the next step builds none anew.
  if (btBroadphaseProxy* proxy = b.getBroadphaseHandle()) {
    world.updateSingleAabb(&b);
    btBroadphasePairArray& all = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < all.size(); ++i) {
      btBroadphasePair& p = all[i];
      if ((p.m_pProxy0 != proxy && p.m_pProxy1 != proxy) || !p.m_algorithm) continue;
      teleportManifolds.resize(0);
      p.m_algorithm->getAllContactManifolds(teleportManifolds);
      for (int m = 0; m < teleportManifolds.size(); ++m) teleportManifolds[m]->clearManifold();
    }
  }
  placeTriggers(r);
}

// Frees the record, so the caller must not use r afterwards.
void PhysicsWorld::Impl::removeCollider(ColliderRecord& r, bool report) {
  // The pairs go first, while the record and its collider are still there to be named in a report.
  dropPairsOf(r, report);
  if (r.object) {
    world.removeCollisionObject(r.object.get());
    if (r.body) std::erase(r.body->triggers, &r);
  } else if (BodyRecord* owner = r.body) {
    withBodyOut(world, *owner, [&] {
      owner->compound->removeChildShape(r.shape.get());  // swaps the last child in
      // The solids list copies Bullet's swap to stay in step with the children: removing B from A,
      // B, C, D leaves A, D, C in both.
      auto it = std::find(owner->solids.begin(), owner->solids.end(), &r);
      if (it != owner->solids.end()) {
        *it = owner->solids.back();
        owner->solids.pop_back();
      }
      updateMass(*owner);
    });
  }
  Access::record(*r.collider) = nullptr;
  // The last record fills the gap and takes over its slot, so removal needs no search and shifts
  // nothing else. For the last record itself the swap changes nothing.
  const std::size_t slot = r.slot;
  std::swap(colliders[slot], colliders.back());
  colliders[slot]->slot = slot;
  colliders.pop_back();  // frees r
}

void PhysicsWorld::Impl::removeBody(BodyRecord& r, bool report) {
  // Its colliders leave with it and wait for their body (or find another) at the next step.
  std::vector<ColliderRecord*> mine = r.solids;
  // This is a copy because removeCollider takes entries out of solids and triggers as the loop
  // runs.
  mine.insert(mine.end(), r.triggers.begin(), r.triggers.end());
  for (ColliderRecord* c : mine) {
    Collider& col = *c->collider;
    removeCollider(*c, report);
    // Colliders being switched off or destroyed are not queued, so the queue gains no pointer to a
    // dying component here.
    if (detail::liveComponent(col)) detail::pend(col);
  }
  // The body must leave the world before pop_back frees it, or Bullet would keep a dangling
  // pointer.
  if (r.body->getBroadphaseHandle()) world.removeRigidBody(r.body.get());
  Access::record(*r.component) = nullptr;
  const std::size_t slot = r.slot;
  std::swap(bodies[slot], bodies.back());
  bodies[slot]->slot = slot;
  bodies.pop_back();
}

}  // namespace physics
