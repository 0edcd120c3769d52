// The vehicle on the physics step: builds the raycast vehicle on its body, applies the driving
// values, keeps a parked vehicle braked.
#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/physics/world_impl.h"
#include "platform/vehicle/vehicle_impl.h"

namespace vehicle {

using physics::detail::Access;
using physics::detail::BodyRecord;

namespace {

// With the default limit of 30 the motor gives full force up to 28, half at 29 and none at 30.
constexpr float kSpeedTaper = 2.f;            // units/s below the limit where the motor eases off
constexpr float kRollingResistance = 0.012f;  // share of the weight, when coasting
// The rest goes to the rear pair. With maxBrakeForce 40000 a full pedal puts 11000 N on each front
// wheel and 9000 N on each rear one.
constexpr float kFrontBrakeShare = 0.55f;

// Zero, negative, infinite and NaN values all give the fallback, so a bad scene field cannot reach
// Bullet through here.
float positive(float v, float fallback) {
  return std::isfinite(v) && v > 0.f ? v : fallback;
}

// Bullet measures wheel positions from the centre of mass, the fields from the object's origin,
// hence the subtraction. With the default fields and no offset, wheel 3 sits at (1.2, -0.6, -4).
btVector3 wheelPoint(const VehicleController& c, int wheel, const btVector3& comOffset) {
  const glm::vec3 h = c.wheelHalfTrack;
  const float x = (wheel % 2 == 0) ? -h.x : h.x;  // 0 FL, 1 FR, 2 RL, 3 RR
  const float z = wheel < 2 ? h.z : -h.z;
  return btVector3(x, h.y, z) - comOffset;
}

}  // namespace

// Looks the component up again when the cached one is gone or about to be destroyed. The result
// may be null, and then the search repeats on the next call.
physics::RigidBody* VehicleController::Impl::body() {
  physics::RigidBody* rb = bodyRef.get();
  if (!rb || rb->destroyPending()) bodyRef = rb = owner.object().getComponent<physics::RigidBody>();
  return rb;
}

// Makes sure a raycast vehicle exists for the current body, then resets, tunes and drives it in
// that order, before Bullet steps the world.
void VehicleController::Impl::beforeStep(physics::PhysicsWorld::Impl& w) {
  physics::RigidBody* rb = body();
  BodyRecord* rec = rb ? Access::record(*rb) : nullptr;
  // A body without a broadphase handle is not in the Bullet world. In each of these cases the
  // raycast vehicle is taken down, and a later step builds it again once the body qualifies.
  if (!rec || rec->world != &w || rec->kinematic || !rec->body->getBroadphaseHandle()) {
    dropBullet(w);
    if (!rb && !std::exchange(warnedNoBody, true))
      engine::log("VehicleController on " + owner.object().path() +
                  ": needs a RigidBody on the same object; it does not drive");
    return;
  }
  // The id tells a replaced body from the one the vehicle was built on. The raycast vehicle holds
  // a raw pointer to its chassis, so it must not outlive a change of body.
  if (!vehicle || rec->id != chassisId) {
    dropBullet(w);
    build(w, *rec);
  }
  comOffset = rec->comOffset;
  if (!inputEnabled && !resetRequested && !rec->body->isActive()) {
    lastThrottle = 0.f;  // parked and asleep: its brakes are on from the last step
    lastBrake = 1.f;
    return;
  }
  // The flag is cleared as it is read, so one request gives one reset. It runs before drive(),
  // which then steers on from an angle of 0.
  if (std::exchange(resetRequested, false)) resetUpright(w);
  tune();
  drive(w.stepSeconds);
}

// Copies the wheel state out for drawing and ground queries. fmod keeps the sign: 370 degrees
// becomes 10, -370 becomes -10.
void VehicleController::Impl::afterStep(physics::PhysicsWorld::Impl&) {
  if (!vehicle) return;
  for (int i = 0; i < 4; ++i) {
    const btWheelInfo& wi = vehicle->getWheelInfo(i);
    spin[static_cast<std::size_t>(i)] =
        std::fmod(glm::degrees(static_cast<float>(wi.m_rotation)), 360.f);
    grounded[static_cast<std::size_t>(i)] = wi.m_raycastInfo.m_isInContact;
  }
}

// The order matters: the world must let go of the action before it is destroyed, and the vehicle
// goes before the raycaster it points to.
void VehicleController::Impl::dropBullet(physics::PhysicsWorld::Impl& w) {
  if (!vehicle) return;
  w.world.removeAction(vehicle.get());
  vehicle.reset();
  raycaster.reset();
  chassisId = 0;
  grounded.fill(false);
}

// comOffset has to be set before the wheels are added, because wheelPoint() uses it. The last
// argument of addWheel marks wheels 0 and 1 as the front pair.
void VehicleController::Impl::build(physics::PhysicsWorld::Impl& w, BodyRecord& chassis) {
  btRaycastVehicle::btVehicleTuning tuning;
  raycaster = std::make_unique<detail::WheelRaycaster>(w.world, *chassis.body);
  vehicle = std::make_unique<detail::RaycastVehicle>(tuning, chassis.body.get(), raycaster.get());
  vehicle->setCoordinateSystem(0, 1, 2);  // right +X, up +Y, forward +Z
  comOffset = chassis.comOffset;
  for (int i = 0; i < 4; ++i)
    vehicle->addWheel(wheelPoint(owner, i, comOffset), btVector3(0.f, -1.f, 0.f),
                      btVector3(-1.f, 0.f, 0.f), positive(owner.suspensionRest, 0.35f),
                      positive(owner.wheelRadius, 0.55f), tuning, i < 2);
  tune();
  vehicle->resetSuspension();
  w.world.addAction(vehicle.get());
  chassisId = chassis.id;
}

// The fields may change while driving (a tuning screen): they are read every step.
void VehicleController::Impl::tune() {
  const VehicleController& c = owner;
  for (int i = 0; i < 4; ++i) {
    btWheelInfo& wi = vehicle->getWheelInfo(i);
    wi.m_chassisConnectionPointCS = wheelPoint(c, i, comOffset);
    wi.m_suspensionRestLength1 = positive(c.suspensionRest, 0.35f);
    wi.m_wheelsRadius = positive(c.wheelRadius, 0.55f);
    wi.m_suspensionStiffness = positive(c.suspensionStiffness, 20.f);
    wi.m_wheelsDampingCompression = positive(c.suspensionCompression, 2.5f);
    wi.m_wheelsDampingRelaxation = positive(c.suspensionRelaxation, 3.5f);
    // Bullet wants this one in centimetres: 0.3 m becomes 30.
    wi.m_maxSuspensionTravelCm = positive(c.suspensionTravel, 0.3f) * 100.f;
    wi.m_maxSuspensionForce = positive(c.maxSuspensionForce, 150000.f);
    wi.m_rollInfluence =
        std::isfinite(c.rollInfluence) ? std::clamp(c.rollInfluence, 0.f, 1.f) : 0.05f;
  }
}

// Turns the pedals into engine force, brake impulse, grip and steering angle for each wheel.
// Forces are worked out for the whole vehicle first and shared out in the loop at the end.
void VehicleController::Impl::drive(float dt) {
  const VehicleController& c = owner;
  btRigidBody& body = *vehicle->getRigidBody();
  // Column 2 of the basis is the body's +Z axis in world space, so v is negative when rolling
  // backwards.
  const btVector3 forward = body.getWorldTransform().getBasis().getColumn(2);
  const float v = body.getLinearVelocity().dot(forward);

  float thr = 0.f, brk = 0.f, str = 0.f, hb = 0.f;
  if (!inputEnabled) {
    brk = 1.f;  // parked: held, and allowed to fall asleep
    // forceActivationState is needed because Bullet's plain setActivationState does not leave
    // DISABLE_DEACTIVATION.
    if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
  } else {
    // Without a move() call since the last step all four values stay 0 and the vehicle coasts; old
    // input is not repeated.
    if (gotInput) thr = throttle, brk = brake, str = steer, hb = handbrake;
    if (body.getActivationState() != DISABLE_DEACTIVATION)
      body.forceActivationState(DISABLE_DEACTIVATION);
  }
  gotInput = false;
  lastThrottle = thr;
  lastBrake = brk;

  const float limit = c.speedLimit();
  const float reverseLimit =
      std::max(0.f, std::isfinite(c.reverseTopSpeed) ? c.reverseTopSpeed : 0.f);
  const float motor = std::max(0.f, std::isfinite(c.maxMotorForce) ? c.maxMotorForce : 0.f);
  const float brakeMax = std::max(0.f, std::isfinite(c.maxBrakeForce) ? c.maxBrakeForce : 0.f);
  float force = thr * motor;
  if (force > 0.f) force *= std::clamp((limit - v) / kSpeedTaper, 0.f, 1.f);
  // The same taper in reverse: with a limit of 8 and v at -7, half the force is left. Force
  // against the direction of travel is not reduced.
  if (force < 0.f) force *= std::clamp((reverseLimit + v) / kSpeedTaper, 0.f, 1.f);
  if (traction && force != 0.f) {
    // Ease off while the driven wheels spin.
    const float grip =
        std::min(vehicle->getWheelInfo(2).m_skidInfo, vehicle->getWheelInfo(3).m_skidInfo);
    force *= std::max(0.3f, grip);
  }
  float brakeForce = brk * brakeMax;
  // Past the limit (downhill, a boost running out) the motor holds the speed back.
  if (v > limit + 0.5f)
    brakeForce = std::max(brakeForce, std::min(1.f, (v - limit) / 5.f) * brakeMax * 0.5f);
  // Braking grows with the excess up to half of maxBrakeForce at 5 units/s over. At -10 with a
  // reverse limit of 8 it is 0.4 * 0.5, a fifth of the full brake. The max keeps a harder pedal in
  // force.
  if (-v > reverseLimit + 0.5f)
    brakeForce = std::max(brakeForce, std::min(1.f, (-v - reverseLimit) / 5.f) * brakeMax * 0.5f);
  // Bullet stores the inverse mass, which is 0 for a body that cannot be moved; the test avoids
  // dividing by it.
  const float mass = body.getInvMass() > 0.f ? 1.f / body.getInvMass() : 0.f;
  // The quarter is one wheel's part: an 8000 kg bus gets about 235 N on each wheel.
  const float rolling = kRollingResistance * mass * 9.81f * 0.25f;

  // The wheels turn towards the demand at a steering speed, not in one jump.
  const float target = str * c.maxSteerAngle;
  // At 120 degrees per second a step of 0.02 s turns the wheels by at most 2.4 degrees.
  const float stepMax = positive(c.steerSpeed, 120.f) * dt;
  steerAngle += std::clamp(target - steerAngle, -stepMax, stepMax);

  const float grip = positive(c.frictionSlip, 1.2f);
  // With the default grip of 1.2, traction control off gives 0.66 at the rear, and a full
  // handbrake halves that to 0.33.
  const float rearGrip =
      grip * (traction ? 1.f : std::clamp(c.driftRearGrip, 0.05f, 1.f)) * (1.f - 0.5f * hb);
  for (int i = 0; i < 4; ++i) {
    const bool front = i < 2;
    btWheelInfo& wi = vehicle->getWheelInfo(i);
    wi.m_engineForce = front ? 0.f : force * 0.5f;
    const float share = front ? kFrontBrakeShare : 1.f - kFrontBrakeShare;
    float wheelBrake = brakeForce * share * 0.5f + rolling;
    if (!front) wheelBrake += hb * brakeMax * 0.5f;
    wi.m_brake = wheelBrake * dt;  // Bullet takes the brake as an impulse per step
    wi.m_frictionSlip = front ? grip : rearGrip;
    wi.m_steering = front ? glm::radians(steerAngle) : 0.f;
  }
}

// Needs the raycaster, so it may run only after build(), as beforeStep() arranges.
void VehicleController::Impl::resetUpright(physics::PhysicsWorld::Impl&) {
  physics::RigidBody* rb = body();
  if (!rb) return;
  const engine::Transform& t = owner.object().transform();
  // The heading it had, whatever it is lying on.
  glm::vec3 heading = t.forward();
  // With the nose nearly vertical, forward has hardly any horizontal part. The roof then shows the
  // heading: nose up it faces backwards, nose down it faces forwards.
  if (std::abs(heading.y) > 0.9f) heading = heading.y > 0.f ? -t.up() : t.up();
  heading.y = 0.f;
  if (glm::length(heading) < 1e-3f) heading = glm::vec3(0.f, 0.f, 1.f);
  const float yaw = std::atan2(heading.x, heading.z);
  glm::vec3 p = t.position();
  // Height of the origin above the ground with the suspension at rest length. The mount height is
  // negative below the origin, so by default this is 0.35 + 0.55 + 0.6 = 1.5.
  const float ride = positive(owner.suspensionRest, 0.35f) + positive(owner.wheelRadius, 0.55f) -
                     owner.wheelHalfTrack.y;
  btVehicleRaycaster::btVehicleRaycasterResult ground;
  // Starting 4 above the origin lets the ray find ground even when the origin has sunk below the
  // surface.
  const btVector3 from = physics::detail::toBt(p + glm::vec3(0.f, 4.f, 0.f));
  const btVector3 to = physics::detail::toBt(p - glm::vec3(0.f, 30.f, 0.f));
  if (raycaster->castRay(from, to, ground))
    p.y = ground.m_hitPointInWorld.y() + ride;
  else
    p.y += 1.f;
  rb->setPose(p, glm::angleAxis(yaw, glm::vec3(0.f, 1.f, 0.f)));
  // The suspension state belongs to the old pose and must not push on the body in the new one.
  vehicle->resetSuspension();
  steerAngle = 0.f;
}

}  // namespace vehicle
