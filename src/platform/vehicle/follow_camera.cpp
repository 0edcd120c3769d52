#include "platform/vehicle/follow_camera.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace vehicle {

namespace {

constexpr float kMinFollowSpeed = 2.f;   // below this the motion has no useful direction
constexpr float kGroundClearance = 1.f;  // the eye never sits lower above the surface under it
constexpr float kWallMargin = 0.3f;      // kept from a wall between the eye and the target
constexpr float kSightHeight = 1.5f;     // the line of sight starts this far above the target
constexpr float kGroundSearch = 80.f;

// The nearest solid hit along the ray that is not the target's own body.
bool HitOutside(const physics::PhysicsWorld& world, glm::vec3 from, glm::vec3 dir, float length,
                const physics::RigidBody* own, physics::RaycastHit* hit) {
  for (int tries = 0; tries < 4 && length > 0.f; ++tries) {
    if (!world.raycast(from, dir, length, hit)) return false;
    const physics::RigidBody* body =
        hit->collider ? hit->collider->object().getComponentInParent<physics::RigidBody>()
                      : nullptr;
    if (!own || body != own) return true;
    const float skip = hit->distance + 0.05f;
    from += dir * skip;
    length -= skip;
  }
  return false;
}

// Out of the ground and of walls: a zone may ask for an eye below the road, or a turn may swing
// it into a building.
glm::vec3 KeepClear(glm::vec3 target, glm::vec3 eye, const engine::SceneObject& t) {
  const physics::PhysicsWorld* world = physics::PhysicsWorld::current();
  if (!world) return eye;
  const physics::RigidBody* own = t.getComponentInParent<physics::RigidBody>();
  physics::RaycastHit hit;
  const glm::vec3 anchor = target + glm::vec3(0.f, kSightHeight, 0.f);
  const glm::vec3 above{eye.x, std::max(eye.y, anchor.y), eye.z};
  if (HitOutside(*world, above, {0.f, -1.f, 0.f}, kGroundSearch, own, &hit))
    eye.y = std::max(eye.y, hit.point.y + kGroundClearance);
  const glm::vec3 toEye = eye - anchor;
  const float length = glm::length(toEye);
  if (length > 1e-3f) {
    const glm::vec3 dir = toEye / length;
    if (HitOutside(*world, anchor, dir, length, own, &hit))
      eye = anchor + dir * std::max(0.f, hit.distance - kWallMargin);
  }
  return eye;
}

float headingOf(const engine::SceneObject& t, bool followVelocity) {
  if (followVelocity)
    if (auto* rb = t.getComponentInParent<physics::RigidBody>()) {
      const glm::vec3 v = rb->velocity();
      if (v.x * v.x + v.z * v.z > kMinFollowSpeed * kMinFollowSpeed) return std::atan2(v.x, v.z);
    }
  const glm::vec3 f = t.transform().forward();
  return std::atan2(f.x, f.z);
}

// The share of the way to go this frame, the same whatever the frame rate.
float approach(float damping, float dt) {
  return std::isfinite(damping) && damping > 0.f ? 1.f - std::exp(-damping * dt) : 1.f;
}

}  // namespace

void FollowCamera::snap() {
  engine::SceneObject* t = target.get();
  if (!t) return;
  following_ = t;
  yaw_ = headingOf(*t, followVelocity);
  height_ = t->transform().position().y + height;
  const float saved = rotationDamping, savedH = heightDamping;
  rotationDamping = heightDamping = 0.f;  // no smoothing: straight to the resting place
  onFrame();
  rotationDamping = saved;
  heightDamping = savedH;
}

void FollowCamera::onFrame() {
  engine::SceneObject* t = target.get();
  if (!t) return;
  if (following_.get() != t) {
    snap();
    return;
  }
  const float dt = engine::Time::delta();
  const glm::vec3 p = t->transform().position();
  const float wanted = headingOf(*t, followVelocity);
  yaw_ += std::remainder(wanted - yaw_, 2.f * glm::pi<float>()) * approach(rotationDamping, dt);
  height_ += (p.y + height - height_) * approach(heightDamping, dt);
  glm::vec3 eye = p - glm::vec3(std::sin(yaw_), 0.f, std::cos(yaw_)) * distance;
  eye.y = height_;
  eye = KeepClear(p, eye, *t);
  engine::Transform& me = object().transform();
  me.setPosition(eye);
  const glm::vec3 look = p - eye;
  if (glm::length(look) > 1e-4f) {
    const glm::vec3 dir = glm::normalize(look);
    if (std::abs(dir.y) < 0.999f) me.setRotation(glm::quatLookAtLH(dir, glm::vec3(0.f, 1.f, 0.f)));
  }
}

FollowCamera* FollowCamera::main() {
  if (engine::Camera* cam = engine::Camera::main())
    if (auto* f = cam->object().getComponent<FollowCamera>()) return f;
  engine::Engine* e = engine::Engine::currentOrNull();
  return e ? e->findObjectOfType<FollowCamera>() : nullptr;
}

}  // namespace vehicle
