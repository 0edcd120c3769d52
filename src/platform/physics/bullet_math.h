#pragma once
// Conversions between our glm types and Bullet's, and the pose of a world matrix.
#include <LinearMath/btTransform.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace physics::detail {

inline btVector3 toBt(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion toBt(const glm::quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline glm::vec3 toGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline glm::quat toGlm(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}

inline btTransform toBt(const glm::vec3& position, const glm::quat& rotation) {
  return btTransform(toBt(glm::normalize(rotation)), toBt(position));
}

// A world matrix split into a rigid pose and the scale along its own axes.
struct Pose {
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 scale{1.f};
  btTransform transform() const { return toBt(position, rotation); }
};
Pose decompose(const glm::mat4& m);

}  // namespace physics::detail
