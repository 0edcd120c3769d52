/*
 * Finds the closest hit of a segment on boxes, spheres, capsules and compounds of them by solving
 * each shape's equations. Bullet's broadphase proposes objects, the collector filters them, and
 * each remaining shape is tested in its own local space. One value, the best fraction so far, is
 * passed through all the tests: it starts at 1, the end of the segment, and each hit lowers it, so
 * farther shapes drop out whatever order they come in.
 */
#include "platform/physics/exact_ray.h"

#include <cmath>

namespace physics::detail {

namespace {

// Ray o + t d against an axis-aligned box of half extents h, t in (0, best).
bool rayBox(const btVector3& o, const btVector3& d, const btVector3& h, btScalar& best,
            btVector3& normal) {
  // The ray is inside the box while it is between all three pairs of faces, so the latest entry
  // and the earliest exit bound the hit. From x = -5 with d = (10, 0, 0) and half extents of 1, x
  // is entered at 0.4 and left at 0.6: the hit is 0.4 with normal (-1, 0, 0).
  btScalar tmin = 0.f, tmax = best;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: dividing would blow up, and the ray is either between them
    // all the way or never.
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < -h[i] || o[i] > h[i]) return false;
      continue;
    }
    btScalar t1 = (-h[i] - o[i]) / d[i];
    btScalar t2 = (h[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    // The axis entered last is the one whose face is hit.
    if (t1 > tmin) tmin = t1, axis = i;
    if (t2 < tmax) tmax = t2;
    if (tmin > tmax) return false;
  }
  if (axis < 0) return false;  // starts inside
  best = tmin;
  normal.setZero();
  // The face hit looks against the ray's direction along that axis.
  normal[axis] = d[axis] > 0.f ? -1.f : 1.f;
  return true;
}

// Ray against a sphere at c, entering from outside.
bool raySphere(const btVector3& o, const btVector3& d, const btVector3& c, btScalar r,
               btScalar& best, btVector3& normal) {
  const btVector3 m = o - c;
  // Terms of a t² + 2 b t + k = 0. As d isn't a unit vector, t is a fraction of the segment: from
  // z = -5 with d = (0, 0, 10) and r = 1, a = 100, b = -50 and k = 24, so t = (50 - 10) / 100 =
  // 0.4.
  const btScalar a = d.dot(d), b = m.dot(d), k = m.dot(m) - r * r;
  if (k <= 0.f || b > 0.f) return false;  // inside, or heading away
  const btScalar disc = b * b - a * k;
  if (disc < 0.f) return false;
  const btScalar t = (-b - std::sqrt(disc)) / a;
  if (t <= 0.f || t >= best) return false;
  best = t;
  normal = (m + d * t).normalized();
  return true;
}

// Ray against a capsule along Y: a cylinder of half height hh and two end spheres.
bool rayCapsule(const btVector3& o, const btVector3& d, btScalar r, btScalar hh, btScalar& best,
                btVector3& normal) {
  bool hit = false;
  const btScalar a = d.x() * d.x() + d.z() * d.z();
  const btScalar k = o.x() * o.x() + o.z() * o.z() - r * r;
  // The side wall is a circle in x and z. It is tried only when the ray isn't parallel to Y, which
  // would divide by zero, and starts outside the endless cylinder.
  if (a > 1e-12f && k > 0.f) {
    const btScalar b = o.x() * d.x() + o.z() * d.z();
    const btScalar disc = b * b - a * k;
    if (b < 0.f && disc >= 0.f) {
      const btScalar t = (-b - std::sqrt(disc)) / a;
      const btScalar y = o.y() + d.y() * t;
      // Beyond the half height the wall has ended and the end spheres decide.
      if (t > 0.f && t < best && y >= -hh && y <= hh) {
        best = t;
        normal = btVector3(o.x() + d.x() * t, 0.f, o.z() + d.z() * t).normalized();
        hit = true;
      }
    }
  }
  // The |= always runs both sphere tests, so a nearer end can still replace an earlier hit.
  hit |= raySphere(o, d, btVector3(0.f, hh, 0.f), r, best, normal);
  hit |= raySphere(o, d, btVector3(0.f, -hh, 0.f), r, best, normal);
  return hit;
}

// The shape in its world pose; the normal comes back in world space.
bool rayShape(const btCollisionShape& s, const btTransform& pose, const btVector3& from,
              const btVector3& dir, btScalar& best, btVector3& normal, int& child) {
  if (s.getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
    const auto& c = static_cast<const btCompoundShape&>(s);
    bool hit = false;
    for (int i = 0; i < c.getNumChildShapes(); ++i) {
      int ignored = -1;
      // A later child is taken only if it is no farther than the best so far. The index reported
      // is that of this compound's direct child, even when the hit lies in a nested one.
      if (rayShape(*c.getChildShape(i), pose * c.getChildTransform(i), from, dir, best, normal,
                   ignored)) {
        child = i;
        hit = true;
      }
    }
    return hit;
  }
  const btTransform inv = pose.inverse();
  const btVector3 o = inv * from;
  // Only rotated, since a direction has no position. The pose doesn't scale, so t means the same
  // in local and world space.
  const btVector3 d = inv.getBasis() * dir;
  btVector3 n;
  bool hit = false;
  switch (s.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      hit = rayBox(o, d, static_cast<const btBoxShape&>(s).getHalfExtentsWithMargin(), best, n);
      break;
    case SPHERE_SHAPE_PROXYTYPE:
      hit = raySphere(o, d, btVector3(0.f, 0.f, 0.f),
                      static_cast<const btSphereShape&>(s).getRadius(), best, n);
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& cap = static_cast<const btCapsuleShape&>(s);
      hit = rayCapsule(o, d, cap.getRadius(), cap.getHalfHeight(), best, n);
      break;
    }
    default:
      break;
  }
  if (hit) normal = pose.getBasis() * n;
  return hit;
}

struct Collector : btBroadphaseRayCallback {
  Collector(const btVector3& from, const btVector3& to, int mask, const btCollisionObject* skip)
      : from(from), dir(to - from), mask(mask), skip(skip) {
    const btVector3 unit = dir.normalized();
    for (int i = 0; i < 3; ++i) {
      // The broadphase divides by the direction; a zero component gets a huge value instead of a
      // division by zero.
      m_rayDirectionInverse[i] = unit[i] == 0.f ? BT_LARGE_FLOAT : 1.f / unit[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.f;
    }
    length = dir.length();
    m_lambda_max = length;
  }
  bool process(const btBroadphaseProxy* proxy) override {
    if (!(proxy->m_collisionFilterGroup & mask)) return true;
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == skip) return true;
    int child = -1;
    btVector3 n;
    if (rayShape(*o->getCollisionShape(), o->getWorldTransform(), from, dir, best.fraction, n,
                 child)) {
      best.object = o;
      best.child = child;
      best.normal = n;
      // The broadphase limit is a length, because it was given a unit direction: a hit at 0.25 of
      // a 20 m ray cuts the search to 5 m.
      m_lambda_max = best.fraction * length;  // nothing further needs looking at
    }
    return true;
  }
  btVector3 from, dir;
  int mask;
  const btCollisionObject* skip;
  btScalar length = 0.f;
  RayHit best;
};

}  // namespace

bool castRay(btCollisionWorld& world, const btVector3& from, const btVector3& to, int mask,
             const btCollisionObject* skip, RayHit* hit) {
  // Shorter than about 1e-6 there is no direction to normalise.
  if ((to - from).length2() < 1e-12f) return false;
  Collector c(from, to, mask, skip);
  world.getBroadphase()->rayTest(from, to, c);
  if (!c.best.object) return false;
  if (hit) *hit = c.best;
  return true;
}

}  // namespace physics::detail
