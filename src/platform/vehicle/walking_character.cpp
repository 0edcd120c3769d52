/*
 * Moves a capsule figure by setting its body's horizontal velocity from the joystick on every
 * physics step, leaving the vertical part to gravity. Rays find the ground and any low ledge
 * ahead; a ledge lifts the body at once while the visible child is lowered by the same amount and
 * eased back up. Setup adds a missing body and collider, and disabling puts the figure and
 * animation back to rest.
 */
#include "platform/vehicle/walking_character.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/camera.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/exact_ray.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/world_impl.h"
#include "platform/render/animator.h"
#include "platform/vehicle/joystick.h"

namespace vehicle {

namespace {

constexpr glm::vec3 kUp{0.f, 1.f, 0.f};
constexpr float kGroundSlack = 0.08f;  // feet this far above a surface still stand on it
constexpr float kProbeAhead = 0.1f;    // beyond the capsule's skin, where a ledge is looked for
constexpr float kMinRise = 0.02f;      // lower ledges are ridden over by the round bottom
constexpr float kLiftMargin = 0.02f;   // rise a little above the ledge so the edge lets go
constexpr float kEaseRate = 20.f;      // per second: how fast the figure catches up after a step
constexpr float kMoving = 0.05f;       // stick deflection below which it stands

bool finite(float v) {
  return std::isfinite(v);
}

// The closest solid hit from `from` to `to`, the character's own body excepted.
bool ray(const physics::RigidBody& self, const glm::vec3& from, const glm::vec3& to,
         glm::vec3* point) {
  physics::PhysicsWorld* world = physics::PhysicsWorld::current();
  // Without a physics world nothing is hit, so the character counts as not grounded and does not
  // climb.
  if (!world) return false;
  physics::PhysicsWorld::Impl& impl = world->impl();
  physics::detail::RayHit h;
  const btVector3 a = physics::detail::toBt(from), b = physics::detail::toBt(to);
  if (!physics::detail::castRay(impl.world, a, b, physics::detail::kSolidGroups,
                                impl.bulletBody(self), &h))
    return false;
  if (point) *point = physics::detail::toGlm(a.lerp(b, h.fraction));
  return true;
}

}  // namespace

// The length of the result is the deflection, at most 1, so a half-pushed stick walks at half
// speed. A stick of (3, 4) is cut to (0.6, 0.8) and, with the camera facing +Z, gives (0.6, 0,
// 0.8).
glm::vec3 WalkingCharacter::walkDirection(glm::vec2 stick, const glm::vec3& cameraForward) {
  if (!finite(stick.x) || !finite(stick.y)) return glm::vec3(0.f);
  const float len = glm::length(stick);
  if (len < 1e-6f) return glm::vec3(0.f);
  if (len > 1.f) stick /= len;
  glm::vec3 f(cameraForward.x, 0.f, cameraForward.z);
  const float fl = glm::length(f);
  f = finite(fl) && fl > 1e-4f ? f / fl : glm::vec3(0.f, 0.f, 1.f);
  const glm::vec3 right = glm::cross(kUp, f);
  return f * stick.y + right * stick.x;
}

// The radius is settled before the height, which depends on it: a radius of 1.2 with a bad height
// gives 2.4. An existing body keeps its mass, but gravity and frozen rotation are set on it too.
void WalkingCharacter::onCreated() {
  if (!(finite(radius) && radius > 0.f)) {
    engine::log("WalkingCharacter on " + object().path() + ": radius must be above 0; using 0.3");
    radius = 0.3f;
  }
  if (!(finite(height) && height >= 2.f * radius)) {
    engine::log("WalkingCharacter on " + object().path() +
                ": height must be at least twice the radius; using " +
                std::to_string(std::max(1.8f, 2.f * radius)));
    height = std::max(1.8f, 2.f * radius);
  }
  auto* rb = object().getComponent<physics::RigidBody>();
  if (!rb) {
    rb = &object().addComponent<physics::RigidBody>();
    rb->mass = 70.f;
  }
  rb->useGravity = true;
  rb->setFreezeRotation(true);
  if (!object().getComponent<physics::Collider>()) {
    auto& c = object().addComponent<physics::CapsuleCollider>();
    c.radius = radius;
    c.height = height;
    // Raising the centre by half the height puts the capsule's lowest point at the origin, where
    // the feet are.
    c.center = glm::vec3(0.f, 0.5f * height, 0.f);
    c.friction = 0.f;  // slides along walls instead of sticking to them
  }
}

void WalkingCharacter::onStart() {
  if (!animator) animator = object().getComponentInChildren<render::Animator>(true);
  if (render::Animator* a = animator.get())
    if (a->object().parent() == &object()) {
      visual_ = &a->object();
      visualRest_ = a->object().transform().localPosition;
    }
}

// Exponential decay: after 0.05 s about 37% of the drop is left. Below a millimetre it is set to
// 0, which puts the figure exactly at rest and ends the work.
void WalkingCharacter::easeFigure() {
  engine::SceneObject* v = visual_.get();
  if (!v || visualDrop_ <= 0.f) return;
  visualDrop_ *= std::exp(-kEaseRate * engine::Time::kPhysicsStep);
  if (visualDrop_ < 1e-3f) visualDrop_ = 0.f;
  v->transform().localPosition = visualRest_ - kUp * visualDrop_;
}

// Looks for a ledge with three rays: forward above the highest climb, down onto the ledge, and up
// over the head. Expects dir to be horizontal and of length 1, or the probe distance would be
// wrong.
bool WalkingCharacter::stepUp(const glm::vec3& feet, const glm::vec3& dir) {
  auto* rb = object().getComponent<physics::RigidBody>();
  const float climb = finite(stepHeight) ? std::clamp(stepHeight, 0.f, height) : 0.f;
  if (!rb || climb < kMinRise) return false;
  const float ahead = radius + kProbeAhead;
  const glm::vec3 top = feet + kUp * (climb + 0.05f);
  // Something in the way at the top of a ledge is a wall, not a step.
  if (ray(*rb, top, top + dir * ahead, nullptr)) return false;
  glm::vec3 ground;
  const glm::vec3 probe = top + dir * ahead;
  if (!ray(*rb, probe, feet + dir * ahead - kUp * 0.02f, &ground)) return false;
  const float rise = ground.y - feet.y;
  // With a stepHeight of 0.35, a ledge of 0.2 is climbed with a lift of 0.22, while one of 0.01 is
  // left to the capsule.
  if (rise < kMinRise || rise > climb) return false;
  // Nothing overhead where it will stand.
  const glm::vec3 crown = feet + kUp * height;
  if (ray(*rb, crown, crown + kUp * (rise + kLiftMargin), nullptr)) return false;
  // Up in one step, as a stair-climbing foot does; the figure eases up after it.
  const float lift = rise + kLiftMargin;
  object().transform().setPosition(feet + kUp * lift);
  glm::vec3 v = rb->velocity();
  // Stops a fall from pulling the body back off the ledge, but keeps upward motion.
  v.y = std::max(v.y, 0.f);
  rb->setVelocity(v);
  // Added, not assigned: on stairs the next step can come before the last one has eased out.
  visualDrop_ += lift;
  return true;
}

void WalkingCharacter::onPhysicsStep() {
  auto* rb = object().getComponent<physics::RigidBody>();
  if (!rb || rb->isKinematic) return;
  engine::SettingsStore& s = engine::settings();
  const glm::vec2 stick(s.getFloat(Joystick::kKeyX), s.getFloat(Joystick::kKeyY));
  glm::vec3 camForward(0.f, 0.f, 1.f);
  if (engine::Camera* cam = engine::Camera::main()) {
    const engine::Transform& ct = cam->object().transform();
    camForward = ct.forward();
    // Looking straight down, the camera's up is the screen's forward.
    if (std::abs(camForward.y) > 0.999f) camForward = ct.up();
  }
  glm::vec3 dir = walkDirection(stick, camForward);
  const float amount = glm::length(dir);
  const float speed = finite(walkSpeed) ? std::max(walkSpeed, 0.f) : 0.f;
  const bool moving = amount > kMoving && speed > 0.f;
  if (!moving) dir = glm::vec3(0.f);  // a resting thumb does not creep
  // Set even when standing, so the velocity below becomes 0 and the character stops at once.
  wanted_ = dir * speed;

  engine::Transform& t = object().transform();
  const glm::vec3 feet = t.position();
  glm::vec3 ground;
  // The ray starts a radius above the feet so that ground is still found when they have sunk in
  // slightly.
  grounded_ = ray(*rb, feet + kUp * radius, feet - kUp * kGroundSlack, &ground);

  glm::vec3 v = rb->velocity();
  v.x = wanted_.x;
  v.z = wanted_.z;
  rb->setVelocity(v);
  // Comes after setVelocity because stepUp() reads the velocity back. easeFigure() follows in the
  // same step, so the figure is lowered as soon as the body jumps up.
  if (moving && grounded_) stepUp(feet, dir / amount);
  easeFigure();

  if (moving) {
    const float want = std::atan2(dir.x, dir.z);
    const glm::vec3 f = t.forward();
    const float yaw = std::atan2(f.x, f.z);
    const float turn = finite(turnSpeed) ? glm::radians(std::max(turnSpeed, 0.f)) : 0.f;
    const float maxStep = turn * engine::Time::kPhysicsStep;
    // Takes the shorter way round: from 170 to -170 degrees the difference is +20, not -340.
    const float diff = std::remainder(want - yaw, 2.f * glm::pi<float>());
    if (std::abs(diff) > 1e-4f) {
      const float next = yaw + std::clamp(diff, -maxStep, maxStep);
      t.setRotation(glm::angleAxis(next, kUp));
    }
  }
  // The animator is told only when walking starts or stops.
  if (moving != walking_) {
    walking_ = moving;
    if (render::Animator* a = animator.get()) a->SetBool("walk", moving);
  }
}

// Without this the figure would stay lowered if disabled halfway through a step, as no further
// physics step would ease it.
void WalkingCharacter::onDisabled() {
  wanted_ = glm::vec3(0.f);
  if (engine::SceneObject* v = visual_.get(); v && visualDrop_ > 0.f)
    v->transform().localPosition = visualRest_;
  visualDrop_ = 0.f;
  if (walking_)
    if (render::Animator* a = animator.get()) a->SetBool("walk", false);
  walking_ = false;
}

void WalkingCharacter::describe() {
  using W = WalkingCharacter;
  engine::describeType<W>("WalkingCharacter")
      .field("walkSpeed", &W::walkSpeed)
      .field("turnSpeed", &W::turnSpeed)
      .field("stepHeight", &W::stepHeight)
      .field("radius", &W::radius)
      .field("height", &W::height)
      .field("animator", &W::animator);
}

}  // namespace vehicle
