#pragma once
// Rays against our shapes, solved exactly. Bullet's iterative ray cast loses centimetres to
// decimetres on large boxes (a long road piece), which shakes a vehicle's wheels.
#include <btBulletCollisionCommon.h>

namespace physics::detail {

struct RayHit {
  const btCollisionObject* object = nullptr;
  int child = -1;           // the compound child hit, or -1
  btScalar fraction = 1.f;  // along from..to
  btVector3 normal{0.f, 1.f, 0.f};
};

// The closest hit from `from` to `to` on objects in the groups of `mask`, `skip` excepted. Rays
// starting inside a shape do not hit it.
bool castRay(btCollisionWorld& world, const btVector3& from, const btVector3& to, int mask,
             const btCollisionObject* skip, RayHit* hit);

}  // namespace physics::detail
