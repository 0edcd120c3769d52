#include "platform/render/view_math.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace render {
namespace {

float finiteOr(float v, float fallback) {
  return std::isfinite(v) ? v : fallback;
}

}  // namespace

View cameraView(glm::vec3 position, glm::quat rotation, float fovDegrees, float nearClip,
                float farClip, float aspect) {
  View v;
  v.position = position;
  const glm::quat r = glm::normalize(rotation);
  v.forward = r * glm::vec3(0, 0, 1);
  v.right = r * glm::vec3(1, 0, 0);
  v.up = r * glm::vec3(0, 1, 0);
  // GL's eye space looks down -Z with +X right: mirror Z to keep the picture's right at +X.
  const glm::mat4 world = glm::translate(glm::mat4(1.f), position) * glm::mat4_cast(r);
  v.view = glm::scale(glm::mat4(1.f), glm::vec3(1, 1, -1)) * glm::inverse(world);
  const float fov = std::clamp(finiteOr(fovDegrees, 60.f), 1.f, 179.f);
  const float n = std::max(finiteOr(nearClip, 0.3f), 0.001f);
  const float f = std::max(finiteOr(farClip, 2000.f), n * 1.01f);
  const float a = aspect > 0.f && std::isfinite(aspect) ? aspect : 16.f / 9.f;
  v.projection = glm::perspective(glm::radians(fov), a, n, f);
  v.viewProjection = v.projection * v.view;
  return v;
}

glm::mat4 shadowViewProjection(glm::vec3 lightDirection, glm::vec3 focus, float radius,
                               int mapSize) {
  glm::vec3 d =
      glm::length(lightDirection) > 1e-6f ? glm::normalize(lightDirection) : glm::vec3(0, -1, 0);
  const glm::vec3 up = std::abs(d.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const float depth = radius * 6.f;  // room for tall casters between the sun and the focus
  // A fixed orientation, and the window moved over it in whole texels.
  const glm::mat4 turn = glm::lookAt(glm::vec3(0.f), d, up);
  glm::vec3 c = glm::vec3(turn * glm::vec4(focus, 1.f));
  const float texel = 2.f * radius / static_cast<float>(std::max(mapSize, 1));
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  const glm::mat4 proj = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                    -c.z - depth * 0.5f, -c.z + depth * 0.5f);
  return proj * turn;
}

bool sphereInView(const glm::mat4& m, glm::vec3 centre, float radius) {
  // The six planes of the clip cube, pulled back into the world (rows of the matrix).
  const glm::vec4 rx{m[0][0], m[1][0], m[2][0], m[3][0]};
  const glm::vec4 ry{m[0][1], m[1][1], m[2][1], m[3][1]};
  const glm::vec4 rz{m[0][2], m[1][2], m[2][2], m[3][2]};
  const glm::vec4 rw{m[0][3], m[1][3], m[2][3], m[3][3]};
  const glm::vec4 p(centre, 1.f);
  for (const glm::vec4& plane : {rw + rx, rw - rx, rw + ry, rw - ry, rw + rz, rw - rz}) {
    const float len = glm::length(glm::vec3(plane));
    if (len > 0.f && glm::dot(plane, p) < -radius * len) return false;
  }
  return true;
}

}  // namespace render
