#pragma once
// The physics world's insides, shared by the physics and vehicle code (never by the game).
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace physics::detail {

class StepListener;
struct BodyRecord;

// Collision groups. Static pieces never test each other; rays and wheels never see triggers.
enum Group : int {
  kDynamic = 1,
  kStatic = 2,
  kKinematic = 4,
  kMovingTrigger = 16,  // a trigger under a body
  kStaticTrigger = 64,
};
constexpr int kSolidGroups = kDynamic | kStatic | kKinematic;
constexpr int kAllGroups = kSolidGroups | kMovingTrigger | kStaticTrigger;

// What a btCollisionObject's user pointer holds, by its user index.
enum ObjectKind : int { kBodyObject = 1, kColliderObject = 2 };

struct ColliderRecord {
  PhysicsWorld::Impl* world = nullptr;
  Collider* collider = nullptr;
  std::uint64_t id = 0;
  BodyRecord* body = nullptr;                 // null: static
  std::unique_ptr<btCollisionShape> shape;    // user pointer: this record
  std::unique_ptr<btCollisionObject> object;  // static pieces and triggers have their own
  btTransform frame;  // in its body object's frame (origin, no centre of mass), or the world
  bool trigger = false;
  std::size_t slot = 0;  // index in Impl::colliders
};

struct BodyRecord {
  PhysicsWorld::Impl* world = nullptr;
  RigidBody* component = nullptr;
  std::uint64_t id = 0;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;    // user pointer: this record
  std::vector<ColliderRecord*> solids;  // the compound's children, in order
  std::vector<ColliderRecord*> triggers;
  btVector3 comOffset{0.f, 0.f, 0.f};  // centre of mass in the object's frame
  float mass = 1.f;                    // as simulated: a bad field value keeps the last good one
  glm::vec3 com{0.f};
  // The fields as last seen (bit for bit, so that a bad value is reported once), to notice edits.
  float seenMass = 1.f;
  glm::vec3 seenCom{0.f};
  float drag = 0.f;
  float angularDrag = 0.f;
  bool useGravity = true;
  bool kinematic = false;
  bool freeze = false;
  // The object's local pose as this world last wrote it, to notice scripts moving it.
  glm::vec3 writtenPosition{0.f};
  glm::quat writtenRotation{1.f, 0.f, 0.f, 0.f};
  btVector3 stepVelocity{0.f, 0.f, 0.f};  // before this step, for contact speeds
  btVector3 stepAngular{0.f, 0.f, 0.f};
  std::size_t slot = 0;

  btTransform objectFrame() const {  // the object's pose from the body's
    return body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -comOffset);
  }
};

// Two colliders touching this step; a has the lower id.
struct Pair {
  ColliderRecord* a;
  ColliderRecord* b;
  std::uint64_t ida;
  std::uint64_t idb;
  bool trigger;
  bool announced;    // its enter or begin was delivered, so its end will be
  btVector3 point;   // solid pairs: the first touch
  btVector3 normal;  // from b towards a
  float speed;
};

struct Event {
  enum Kind { Enter, Stay, Leave, ContactBegin } kind;
  std::uint64_t ida, idb;
  engine::Ref<Collider> a, b;
  engine::Ref<engine::SceneObject> aHost, bHost;  // the body's object when not the collider's
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f};
  float speed = 0.f;
};

// Events in order, in one vector whose room lasts from step to step: a deque's blocks come and
// go as it advances, an allocation every few steps while a trigger is held.
class EventQueue {
 public:
  bool empty() const { return head_ == items_.size(); }
  void push_back(Event e) { items_.push_back(std::move(e)); }
  Event take() {
    Event e = std::move(items_[head_++]);
    if (empty()) clear();
    return e;
  }
  template <class Pred>
  void dropIf(Pred pred) {
    items_.erase(std::remove_if(items_.begin() + std::ptrdiff_t(head_), items_.end(), pred),
                 items_.end());
    if (empty()) clear();
  }
  void clear() {
    items_.clear();
    head_ = 0;
  }

 private:
  std::vector<Event> items_;
  std::size_t head_ = 0;
};

// The components' private state, for the world.
struct Access {
  static BodyRecord*& record(RigidBody& b) { return b.record_; }
  static bool& pending(RigidBody& b) { return b.pending_; }
  static glm::vec3& velocity(RigidBody& b) { return b.velocity_; }
  static glm::vec3& angularVelocity(RigidBody& b) { return b.angularVelocity_; }
  static std::vector<RigidBody::Push>& pushes(RigidBody& b) { return b.pushes_; }
  static ColliderRecord*& record(Collider& c) { return c.record_; }
  static bool& pending(Collider& c) { return c.pending_; }
  static bool& waiting(Collider& c) { return c.waiting_; }
  static bool& rejected(Collider& c) { return c.rejected_; }
};

// Components waiting for a world: scenes are built before the world first steps.
struct Pending {
  std::vector<RigidBody*> bodies;
  std::vector<Collider*> colliders;
  std::vector<StepListener*> listeners;
};
Pending& pending();
void pend(RigidBody& b);
void pend(Collider& c);
void unpend(RigidBody& b);
void unpend(Collider& c);

bool liveComponent(const engine::Behaviour& b);  // switched on, shown, not being destroyed

}  // namespace physics::detail

namespace physics {

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  std::unique_ptr<btOverlapFilterCallback> filter;  // outlives the pair cache's use of it
  // Bullet, in construction order.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btVector3 gravity{0.f, -9.81f, 0.f};
  float stepSeconds = 0.02f;  // the step under way

  engine::Engine* engine = nullptr;  // the engine whose components it takes in
  std::vector<std::unique_ptr<detail::ColliderRecord>> colliders;
  std::vector<std::unique_ptr<detail::BodyRecord>> bodies;
  std::vector<detail::StepListener*> listeners;
  std::uint64_t nextId = 1;

  std::vector<detail::Pair> pairs;  // this step's, sorted by ids
  std::vector<detail::Pair> found;
  detail::EventQueue events;
  btManifoldArray teleportManifolds;  // kept room for teleport's walk over a body's contacts
  std::vector<engine::Ref<engine::Behaviour>> receivers;
  bool draining = false;
  bool silent = false;  // the scene is going: its overlaps end without reports

  // world_build.cpp
  void adoptPending(engine::Engine& e);
  void buildBody(RigidBody& rb);
  void buildCollider(Collider& c);
  void removeBody(detail::BodyRecord& r, bool report);
  void removeCollider(detail::ColliderRecord& r, bool report);
  void applyBodyFields(detail::BodyRecord& r);
  void teleport(detail::BodyRecord& r, const btTransform& objectFrame, bool keepVelocity);
  void placeTriggers(detail::BodyRecord& r);
  void addBody(detail::BodyRecord& r);
  bool fieldsChanged(const detail::BodyRecord& r) const;

  // world_step.cpp
  void step(engine::Engine& e, float dt);
  void syncBodies();
  void writeBack();

  // world_reports.cpp
  void collectPairs();
  void comparePairs();
  void dropPairsOf(detail::ColliderRecord& r, bool report);
  void drainIfIdle();
  void deliver(detail::Event& e);
  detail::Pair* findPair(std::uint64_t ida, std::uint64_t idb);

  btRigidBody* bulletBody(const RigidBody& rb) const;  // null until built
};

}  // namespace physics
