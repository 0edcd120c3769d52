/*
 * Inverts 2D affine maps and builds the ones that scale and rotate about a pivot.
 */
#include "platform/ui/affine.h"

#include <cmath>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

namespace ui {

bool Affine2::singular() const {
  return std::abs(glm::determinant(m)) < 1e-12f;
}

Affine2 Affine2::inverse() const {
  if (singular()) return {};
  const glm::mat2 inv = glm::inverse(m);
  return {inv, -(inv * t)};
}

Affine2 Affine2::about(glm::vec2 pivot, float degrees, glm::vec2 scale) {
  const float a = glm::radians(degrees);
  const float c = std::cos(a), s = std::sin(a);
  // glm is column-major: columns are the images of the axes.
  const glm::mat2 rs = glm::mat2(c, s, -s, c) * glm::mat2(scale.x, 0.f, 0.f, scale.y);
  // Solving pivot = rs * pivot + t for t keeps the pivot in place; rs scales first, then rotates.
  return {rs, pivot - rs * pivot};
}

}  // namespace ui
