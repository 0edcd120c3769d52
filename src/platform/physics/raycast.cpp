/*
 * Answers a ray query by casting a segment through the exact solver and tracing the Bullet object
 * hit back to its collider.
 */
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/exact_ray.h"
#include "platform/physics/world_impl.h"

namespace physics {

bool PhysicsWorld::raycast(const glm::vec3& from, const glm::vec3& direction, float maxDistance,
                           RaycastHit* hit) const {
  const float len = glm::length(direction);
  // One infinite or NaN coordinate spoils the sum, so a single check covers all three. An infinite
  // distance is allowed and capped below, as it would put the end point at infinity.
  if (!std::isfinite(from.x + from.y + from.z) || !std::isfinite(len) || len < 1e-6f ||
      std::isnan(maxDistance) || maxDistance <= 0.f) {
    engine::log(
        "PhysicsWorld::raycast: needs a finite start, a non-zero direction and a "
        "distance above 0");
    return false;
  }
  // Objects made since the last step are already there to be hit.
  if (engine::Engine* e = engine::Engine::currentOrNull()) impl_->adoptPending(*e);
  const float dist = std::min(maxDistance, 1e7f);
  const btVector3 a = detail::toBt(from);
  const btVector3 b = detail::toBt(from + direction / len * dist);
  detail::RayHit h;
  if (!detail::castRay(impl_->world, a, b, detail::kSolidGroups, nullptr, &h)) return false;
  if (hit) {
    detail::ColliderRecord* r = nullptr;
    // A static collider is a Bullet object of its own. A body is one object for all its colliders,
    // so the child index picks the one hit.
    if (h.object->getUserIndex() == detail::kColliderObject) {
      r = static_cast<detail::ColliderRecord*>(h.object->getUserPointer());
    } else if (h.object->getUserIndex() == detail::kBodyObject && h.child >= 0) {
      auto* body = static_cast<detail::BodyRecord*>(h.object->getUserPointer());
      r = static_cast<detail::ColliderRecord*>(
          body->compound->getChildShape(h.child)->getUserPointer());
    }
    hit->collider = r ? r->collider : nullptr;
    hit->point = detail::toGlm(a.lerp(b, h.fraction));
    hit->normal = detail::toGlm(h.normal);
    // The segment is dist long whatever the direction's length: fraction 0.25 of 40 gives 10.
    hit->distance = h.fraction * dist;
  }
  return true;
}

}  // namespace physics
