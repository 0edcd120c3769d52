// One physics step of a level-sized world (300 static track boxes, 50 trigger volumes, five buses:
// one driving round a loop through triggers, four parked) through our layer, and the same bodies
// in a raw Bullet world configured alike. The headline is ours against the fair baseline,
// BM_PhysicsStep_RawBulletOurWheels: raw Bullet given the same wheel rays, its parked buses
// asleep as ours are (see "asleep"). Plain raw Bullet, with its own wheel rays, is shown beside
// for reference only: it does less work per bus. Target: ours within 1.3x of the fair baseline.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/raycast_vehicle.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_input_base.h"

namespace {

constexpr int kWarmUpSteps = 300;  // the parked buses settle and fall asleep
constexpr float kLoopSpeed = 15.f;
constexpr float kLoopSteer = 0.5f;  // of the default 35 degree lock
// Half of 35 degrees is 17.5 degrees, about 0.305 radians. The raw world sets this angle on its
// front wheels directly.
constexpr float kLoopLock = kLoopSteer * 35.f * 3.14159265f / 180.f;  // radians
// Bicycle model: radius is wheelbase over the tangent of the steering angle, here 8 / 0.315, or
// about 25.4 m. The 8 m must match the wheel mounts at z = 4 and z = -4 in addBus.
const float kLoop = 8.f / std::tan(kLoopLock);  // radius, for an 8 m wheelbase

struct Piece {
  glm::vec3 position, size;
};

// The level both worlds hold.
struct Level {
  std::vector<Piece> track, triggers;
  std::vector<glm::vec3> parked;
  // Starts on the loop's +x side. Both worlds give it a velocity along +z, which is the tangent to
  // the circle at that point.
  glm::vec3 driver{kLoop, 1.4f, 0.f};

  Level() {
    // 20 by 15 boxes of 10 m make the 300 pieces. They meet edge to edge over x from -100 to 100
    // and z from -75 to 75, with their tops at y = 0.
    for (int x = 0; x < 20; ++x)
      for (int z = 0; z < 15; ++z)
        track.push_back({{-95.f + 10.f * x, -0.5f, -70.f + 10.f * z}, {10.f, 1.f, 10.f}});
    for (int i = 0; i < 25; ++i) {  // on the loop: the driver passes through them
      // One trigger every 14.4 degrees, which on a 25.4 m radius is roughly 6.4 m of arc between
      // centres.
      const float a = 6.2831853f * i / 25.f;
      triggers.push_back({{kLoop * std::cos(a), 1.5f, kLoop * std::sin(a)}, {3.f, 3.f, 3.f}});
    }
    for (int i = 0; i < 25; ++i)  // elsewhere, as checkpoints and pickups are
      triggers.push_back({{-90.f + 7.f * i, 1.5f, 62.f - 3.f * (i % 4)}, {3.f, 3.f, 3.f}});
    // Well away from the loop and from both sets of triggers, so the moving bus does not disturb
    // them and they can fall asleep.
    parked = {{-70.f, 1.4f, -55.f}, {-50.f, 1.4f, -55.f}, {50.f, 1.4f, -55.f}, {70.f, 1.4f, -55.f}};
  }
};

// ---------------------------------------------------------------------------------------------
// Our layer

// Drives the loop and counts the trigger reports it gets, as gameplay listens for them.
class LoopDriver : public vehicle::VehicleInputBase {
 public:
  int enters = 0, stays = 0;
  void onTriggerEnter(physics::Collider&) override { ++enters; }
  void onTriggerStay(physics::Collider&) override { ++stays; }

 protected:
  // The negative sign turns the bus towards the origin from its start at +x; step() uses the same
  // sign for the raw bus.
  void handOver(vehicle::VehicleController& v) override { v.move(-kLoopSteer, 0.5f, 0.f, 0.f); }
};

// Used for the driver and the parked buses alike. Mass, centre of mass and shell must stay equal
// to those in addBus, or the two worlds no longer simulate the same bodies.
engine::SceneObject& makeBus(engine::Engine& e, const glm::vec3& at) {
  engine::SceneObject& o = e.createObject("Bus");
  o.transform().localPosition = at;
  auto& rb = o.addComponent<physics::RigidBody>();
  rb.mass = 8000.f;
  rb.centerOfMass = {0.f, -0.6f, 0.f};
  auto& shell = o.addComponent<physics::BoxCollider>();
  // Full extents, whereas btBoxShape takes halves: the same shell is 1.25, 1.4, 6 in addBus.
  shell.size = {2.5f, 2.8f, 12.f};
  shell.center = {0.f, 0.5f, 0.f};
  o.addComponent<vehicle::VehicleController>();
  return o;
}

void BM_PhysicsStep_OurLayer(benchmark::State& state) {
  engine::setLogToStdout(false);
  const Level level;
  engine::Engine e;
  physics::PhysicsWorld world;
  e.addSubsystem(&world);
  for (const Piece& p : level.track) {
    engine::SceneObject& o = e.createObject("Track");
    o.transform().localPosition = p.position;
    o.addComponent<physics::BoxCollider>().size = p.size;
  }
  for (const Piece& p : level.triggers) {
    engine::SceneObject& o = e.createObject("Trigger");
    o.transform().localPosition = p.position;
    auto& c = o.addComponent<physics::BoxCollider>();
    c.size = p.size;
    c.isTrigger = true;
  }
  engine::SceneObject& driver = makeBus(e, level.driver);
  auto& input = driver.addComponent<LoopDriver>();
  driver.getComponent<vehicle::VehicleController>()->setSpeedLimit(kLoopSpeed);
  // Starting at the target speed spares the warm-up a long acceleration, during which the bus
  // would not yet be in its steady state.
  driver.getComponent<physics::RigidBody>()->setVelocity({0.f, 0.f, kLoopSpeed});  // on the loop
  for (const glm::vec3& p : level.parked)
    makeBus(e, p).getComponent<vehicle::VehicleController>()->setInputEnabled(false);
  e.frame(0.0);  // starts the behaviours
  for (int i = 0; i < kWarmUpSteps; ++i) e.physicsStepOnce();
  // Drops the reports gathered while warming up, so the per-step figures below cover the timed
  // steps only.
  input.enters = input.stays = 0;
  int sleeping = 0;
  for (auto _ : state) e.physicsStepOnce();
  // Only the buses have a rigid body, so track and trigger roots are passed over. The count should
  // be compared with the raw world's "asleep": a parked bus that stays awake costs extra and makes
  // the comparison unfair.
  for (auto& root : e.sceneRoots())
    if (auto* rb = root->getComponent<physics::RigidBody>()) sleeping += rb->sleeping();
  // Scaled to 1,000 steps because entering is rare next to staying: 150 enters in 2,000 steps read
  // as 75.
  state.counters["enters_per_1k_steps"] =
      1000.0 * input.enters / static_cast<double>(state.iterations());
  state.counters["stays_per_step"] = input.stays / static_cast<double>(state.iterations());
  state.counters["asleep"] = sleeping;
  // Horizontal distance from the loop's centre at the origin. Compare it with kLoop and with the
  // raw world's figure to see that both buses drove a like path.
  const float r =
      glm::length(glm::vec2(driver.transform().position().x, driver.transform().position().z));
  state.counters["loop_radius"] = r;
}
BENCHMARK(BM_PhysicsStep_OurLayer)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------------------------
// Raw Bullet: the same bodies, groups and world settings, driven by hand.

enum : int { kDynamic = 1, kStatic = 2, kKinematic = 4, kStaticTrigger = 64 };

// Casts a wheel ray to the nearest solid body, leaving out the bus's own chassis and the trigger
// volumes.
struct SolidRaycaster : btVehicleRaycaster {
  SolidRaycaster(btCollisionWorld& w, const btCollisionObject& self) : world(w), self(self) {}
  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& out) override {
    struct Ray : btCollisionWorld::ClosestRayResultCallback {
      using ClosestRayResultCallback::ClosestRayResultCallback;
      const btCollisionObject* self = nullptr;
      bool needsCollision(btBroadphaseProxy* p) const override {
        // The ray starts within reach of the chassis, so without this test a wheel could find its
        // own bus as the ground. The base class then applies the group and mask filter.
        return p->m_clientObject != self && ClosestRayResultCallback::needsCollision(p);
      }
    } ray(from, to);
    ray.self = &self;
    // The mask is 1 + 2 + 4 = 7 and triggers are in group 64, so no bit matches and wheels pass
    // through them.
    ray.m_collisionFilterMask = kDynamic | kStatic | kKinematic;
    world.rayTest(from, to, ray);
    // btRaycastVehicle reads null as a wheel with no ground contact.
    if (!ray.hasHit()) return nullptr;
    out.m_hitPointInWorld = ray.m_hitPointWorld;
    out.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    // A fraction of the way from `from` to `to`, not a distance; the vehicle multiplies it by the
    // ray's length itself.
    out.m_distFraction = ray.m_closestHitFraction;
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
  }
  btCollisionWorld& world;
  const btCollisionObject& self;
};

// Members are destroyed in reverse order, so the vehicle goes before the raycaster and body it
// points to, and the body before its shapes. Keep the declarations in this order.
struct RawBus {
  std::unique_ptr<btBoxShape> box;
  std::unique_ptr<btCompoundShape> shape;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btVehicleRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
};

struct RawWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  // Holds pointers to the four members above, so it has to be declared after them.
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  // Bullet does not own shapes or bodies. These vectors keep them alive, and the unique_ptrs keep
  // each address fixed when a vector grows.
  std::vector<std::unique_ptr<btBoxShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<RawBus> buses;

  bool ourWheels;  // our exact wheel rays and resting parked vehicles, to isolate the layer

  RawWorld(const Level& level, bool ourWheels) : ourWheels(ourWheels) {
    world.setGravity(btVector3(0.f, -9.81f, 0.f));
    // Only active objects get their bounding boxes refreshed each step, so the 350 static ones
    // cost nothing there.
    world.setForceUpdateAllAabbs(false);
    auto add = [&](const Piece& p, bool trigger) {
      // Converts full size to half extents: a 10 x 1 x 10 track box becomes 5, 0.5, 5.
      shapes.push_back(
          std::make_unique<btBoxShape>(btVector3(p.size.x, p.size.y, p.size.z) * 0.5f));
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(shapes.back().get());
      o->setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                       btVector3(p.position.x, p.position.y, p.position.z)));
      o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                           (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
      // Neither mask includes the static groups, so track boxes and triggers form no pairs with
      // each other.
      world.addCollisionObject(o.get(), trigger ? kStaticTrigger : kStatic,
                               trigger ? kDynamic | kKinematic : kDynamic | kKinematic);
      // Bullet skips the narrow phase for a pair when neither body is active, so a sleeping bus on
      // sleeping track costs next to nothing.
      o->forceActivationState(ISLAND_SLEEPING);
      statics.push_back(std::move(o));
    };
    for (const Piece& p : level.track) add(p, false);
    for (const Piece& p : level.triggers) add(p, true);
    // The driver must be added first, since step() and rawSteps() take buses.front() to be the
    // moving one.
    addBus(level.driver, true);
    for (const glm::vec3& p : level.parked) addBus(p, false);
  }

  // The world is declared before the buses and statics and so outlives them. They are taken out
  // here while still alive, or the world would be left with dangling pointers.
  ~RawWorld() {
    for (RawBus& b : buses) {
      world.removeAction(b.vehicle.get());
      world.removeRigidBody(b.body.get());
    }
    for (auto& o : statics) world.removeCollisionObject(o.get());
  }

  void addBus(const glm::vec3& at, bool driving) {
    RawBus b;
    const btVector3 com(0.f, -0.6f, 0.f);
    b.box = std::make_unique<btBoxShape>(btVector3(1.25f, 1.4f, 6.f));
    b.shape = std::make_unique<btCompoundShape>(false);
    // A Bullet body's origin is its centre of mass, so everything is shifted by -com. The box
    // centre lands at 0.5 + 0.6 = 1.1 above it; the body sits at 1.4 - 0.6 = 0.8, which puts the
    // box at 1.9, as in makeBus.
    b.shape->addChildShape(
        btTransform(btQuaternion::getIdentity(), btVector3(0.f, 0.5f, 0.f) - com), b.box.get());
    btVector3 inertia;
    b.shape->calculateLocalInertia(8000.f, inertia);
    b.body = std::make_unique<btRigidBody>(8000.f, nullptr, b.shape.get(), inertia);
    b.body->setWorldTransform(
        btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z) + com));
    // Bullet needs both sides to accept a pair: the bus lists triggers in its mask, and triggers
    // list kDynamic in theirs.
    world.addRigidBody(b.body.get(), kDynamic, kDynamic | kStatic | kKinematic | kStaticTrigger);
    if (driving) {
      // Keeps the driver awake for the whole run; parked buses keep the default state and may
      // sleep.
      b.body->setActivationState(DISABLE_DEACTIVATION);
      b.body->setLinearVelocity(btVector3(0.f, 0.f, kLoopSpeed));
    }
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = 20.f;
    tuning.m_suspensionCompression = 2.5f;
    tuning.m_suspensionDamping = 3.5f;
    tuning.m_maxSuspensionTravelCm = 30.f;
    tuning.m_frictionSlip = 1.2f;
    tuning.m_maxSuspensionForce = 150000.f;
    // The only difference between the two raw variants: which raycaster and which vehicle class
    // are used. Tuning, mounts and body are shared.
    if (ourWheels) {
      b.raycaster = std::make_unique<vehicle::detail::WheelRaycaster>(world, *b.body);
      b.vehicle = std::make_unique<vehicle::detail::RaycastVehicle>(tuning, b.body.get(),
                                                                    b.raycaster.get());
    } else {
      b.raycaster = std::make_unique<SolidRaycaster>(world, *b.body);
      b.vehicle = std::make_unique<btRaycastVehicle>(tuning, b.body.get(), b.raycaster.get());
    }
    // Axis indices for right, up and forward: x, y and z.
    b.vehicle->setCoordinateSystem(0, 1, 2);
    for (int i = 0; i < 4; ++i) {
      // Wheels 0 and 1 are in front at z = 4, 2 and 3 behind at z = -4; even ones sit at x = -1.2.
      // With 0.35 m of rest length and a 0.55 m radius the wheel bottom is 1.5 m below the bus
      // origin, so at height 1.4 the springs start 0.1 m compressed.
      const btVector3 mount((i % 2 == 0) ? -1.2f : 1.2f, -0.6f, i < 2 ? 4.f : -4.f);
      btWheelInfo& w = b.vehicle->addWheel(mount - com, btVector3(0.f, -1.f, 0.f),
                                           btVector3(-1.f, 0.f, 0.f), 0.35f, 0.55f, tuning, i < 2);
      w.m_rollInfluence = 0.05f;
      // Bullet takes the brake as an impulse per step, so a 20000 N force over the 0.02 s step
      // becomes 400. It must change along with the step length used in step().
      w.m_brake = driving ? 0.f : 20000.f * 0.02f;
    }
    world.addAction(b.vehicle.get());
    buses.push_back(std::move(b));
  }

  void step() {
    // The driver as ours drives it: a limited motor and a fixed lock.
    btRaycastVehicle& v = *buses.front().vehicle;
    // Column 2 of the basis is the body's own z axis in world space, so this is signed forward
    // speed without sideways slip.
    const float speed = buses.front().body->getLinearVelocity().dot(
        buses.front().body->getWorldTransform().getBasis().getColumn(2));
    // Full force up to 13 m/s, fading to none at 15: at 14 m/s it is 7500, or 3750 for each rear
    // wheel.
    const float force = 15000.f * std::clamp((kLoopSpeed - speed) / 2.f, 0.f, 1.f);
    for (int i = 0; i < 4; ++i) {
      v.getWheelInfo(i).m_engineForce = i < 2 ? 0.f : force * 0.5f;
      v.getWheelInfo(i).m_steering = i < 2 ? -kLoopLock : 0.f;
    }
    // Zero substeps makes Bullet take exactly one step of the given length, with no accumulator or
    // interpolation.
    world.stepSimulation(0.02f, 0);
  }
};

void rawSteps(benchmark::State& state, bool ourWheels) {
  const Level level;
  RawWorld raw(level, ourWheels);
  for (int i = 0; i < kWarmUpSteps; ++i) raw.step();
  for (auto _ : state) raw.step();
  int sleeping = 0;
  // Counts bodies whose island has gone to sleep, to be set beside "asleep" in our layer's
  // results.
  for (const RawBus& b : raw.buses) sleeping += b.body->getActivationState() == ISLAND_SLEEPING;
  state.counters["asleep"] = sleeping;
  const btVector3 p = raw.buses.front().body->getCenterOfMassPosition();
  state.counters["loop_radius"] = std::sqrt(p.x() * p.x() + p.z() * p.z());
}

void BM_PhysicsStep_RawBullet(benchmark::State& state) {
  rawSteps(state, false);
}
BENCHMARK(BM_PhysicsStep_RawBullet)->Unit(benchmark::kMicrosecond);

// Raw Bullet with our wheel rays: what is left is the cost of the layer itself.
void BM_PhysicsStep_RawBulletOurWheels(benchmark::State& state) {
  rawSteps(state, true);
}
BENCHMARK(BM_PhysicsStep_RawBulletOurWheels)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
