#pragma once
// A 2D affine map (p' = m p + t) for the rotations and scales of UI elements about their pivots.
#include <glm/mat2x2.hpp>
#include <glm/vec2.hpp>

namespace ui {

struct Affine2 {
  glm::mat2 m{1.f};
  glm::vec2 t{0.f};

  glm::vec2 apply(glm::vec2 p) const { return m * p + t; }
  Affine2 then(const Affine2& inner) const { return {m * inner.m, m * inner.t + t}; }  // this∘inner
  Affine2 inverse() const;  // the identity when singular (a zero scale)
  bool singular() const;
  // Rotation by `degrees` (counter-clockwise on screen) and scale, both about `pivot`.
  static Affine2 about(glm::vec2 pivot, float degrees, glm::vec2 scale);
};

}  // namespace ui
