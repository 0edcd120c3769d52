/*
 * Adapts Bullet's raycast vehicle to the project's own ray query, leaving out the chassis, and
 * skips the vehicle step while the body is inactive.
 */
#include "platform/vehicle/raycast_vehicle.h"

#include "platform/physics/exact_ray.h"
#include "platform/physics/world_impl.h"

namespace vehicle::detail {

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to,
                              btVehicleRaycasterResult& result) {
  physics::detail::RayHit hit;
  if (!physics::detail::castRay(world_, from, to, physics::detail::kSolidGroups, &chassis_, &hit))
    return nullptr;
  // The fraction runs from 0 at from to 1 at to; on a miss result is left untouched.
  result.m_hitPointInWorld = from.lerp(to, hit.fraction);
  result.m_hitNormalInWorld = hit.normal;
  result.m_distFraction = hit.fraction;
  return const_cast<btCollisionObject*>(hit.object);
}

void RaycastVehicle::updateAction(btCollisionWorld* world, btScalar step) {
  if (!getRigidBody()->isActive()) return;  // parked and asleep: nothing to hold up
  btRaycastVehicle::updateAction(world, step);
}

}  // namespace vehicle::detail
