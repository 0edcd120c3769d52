#include "platform/physics/bullet_math.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

namespace physics::detail {

Pose decompose(const glm::mat4& m) {
  Pose p;
  p.position = glm::vec3(m[3]);
  glm::mat3 axes(m);
  for (int i = 0; i < 3; ++i) {
    p.scale[i] = glm::length(axes[i]);
    // A zero scale has no direction: keep the unit axis so the rotation stays valid.
    if (p.scale[i] > 1e-12f)
      axes[i] /= p.scale[i];
    else
      axes[i] = glm::vec3(0.f), axes[i][i] = 1.f;
  }
  p.rotation = glm::normalize(glm::quat_cast(axes));
  return p;
}

}  // namespace physics::detail
