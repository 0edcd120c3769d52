/*
 * Turns a collider's fields and its object's scale into a Bullet shape, or into null plus a
 * message. makeShape checks the scale first, then the fields of the kind at hand, and multiplies
 * the two only once both are finite and above zero. The collider's centre plays no part here, so
 * placing the shape is left to the caller.
 */
#include "platform/physics/shapes.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/common.hpp>

#include "platform/physics/collider.h"

namespace physics::detail {

namespace {

bool positive(float v) {
  return std::isfinite(v) && v > 0.f;
}

std::string str(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

// Bullet keeps a margin inside boxes; a box thinner than it would turn inside out.
void fitMargin(btConvexInternalShape& s, float smallestHalf) {
  // Half extents of 0.5, 0.5 and 0.02 give a margin of 0.01; with a smallest half of 0.1 the full
  // 0.04 stands.
  s.setMargin(std::min(0.04f, smallestHalf * 0.5f));
}

}  // namespace

std::unique_ptr<btCollisionShape> makeShape(const Collider& c, const glm::vec3& scale,
                                            std::string* error) {
  // A mirrored object has a negative scale, yet its shape needs a positive size.
  const glm::vec3 s = glm::abs(scale);
  if (!positive(s.x) || !positive(s.y) || !positive(s.z)) {
    *error = "its object's scale is zero or not a number";
    return nullptr;
  }
  switch (c.shape()) {
    case ShapeKind::Box: {
      const glm::vec3 size = static_cast<const BoxCollider&>(c).size;
      if (!positive(size.x) || !positive(size.y) || !positive(size.z)) {
        *error = "size must be above zero on every axis (got " + str(size.x) + ", " + str(size.y) +
                 ", " + str(size.z) + ")";
        return nullptr;
      }
      const glm::vec3 half = size * s * 0.5f;
      auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
      fitMargin(*box, std::min({half.x, half.y, half.z}));
      return box;
    }
    case ShapeKind::Sphere: {
      const float r = static_cast<const SphereCollider&>(c).radius;
      if (!positive(r)) {
        *error = "radius must be above zero (got " + str(r) + ")";
        return nullptr;
      }
      // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 1) becomes
      // 1.
      return std::make_unique<btSphereShape>(r * std::max({s.x, s.y, s.z}));
    }
    case ShapeKind::Capsule: {
      const auto& cap = static_cast<const CapsuleCollider&>(c);
      if (!positive(cap.radius) || !positive(cap.height)) {
        *error = "radius and height must be above zero (got " + str(cap.radius) + ", " +
                 str(cap.height) + ")";
        return nullptr;
      }
      // The height includes both caps, while Bullet wants the straight part between them: radius
      // 0.5 and height 2 leave 1.
      const float r = cap.radius * std::max(s.x, s.z);
      const float h = cap.height * s.y;
      // A capsule shorter than its width is a sphere.
      return std::make_unique<btCapsuleShape>(std::min(r, h * 0.5f), std::max(0.f, h - 2.f * r));
    }
  }
  *error = "unknown shape";
  return nullptr;
}

}  // namespace physics::detail
