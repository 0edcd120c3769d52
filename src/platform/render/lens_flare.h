#pragma once
// A glow sprite at its object (brake lights, police lights, the sun's glint); shown while the
// behaviour is switched on and its object shown.
#include <glm/vec4.hpp>

#include "platform/engine/component.h"

namespace render {

class LensFlare : public engine::Behaviour {
 public:
  glm::vec4 color{1.f, 0.9f, 0.7f, 1.f};
  float brightness = 1.f;  // scales the glow's size and strength
  float size = 1.f;        // metres across at brightness 1

  static void describe();
};

}  // namespace render
