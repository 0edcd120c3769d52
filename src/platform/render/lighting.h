#pragma once
// The sun and the sky. A Light shines along its object's forward (+Z) axis; the first shown one
// with castShadows throws the shadow map. An Environment holds the sky gradient, the fog and the
// ambient light; without one the renderer uses these defaults.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/component.h"

namespace render {

class Light : public engine::Behaviour {
 public:
  glm::vec4 color{1.f, 0.96f, 0.86f, 1.f};
  float intensity = 1.f;
  bool castShadows = true;

  static void describe();
};

class Environment : public engine::Behaviour {
 public:
  glm::vec4 skyTopColor{0.22f, 0.47f, 0.86f, 1.f};
  glm::vec4 skyHorizonColor{0.72f, 0.84f, 0.95f, 1.f};
  glm::vec4 groundColor{0.36f, 0.46f, 0.32f, 1.f};  // the sky below the horizon
  glm::vec4 fogColor{0.76f, 0.85f, 0.94f, 1.f};
  float fogDensity = 0.0035f;  // per metre, squared exponential
  glm::vec4 ambientColor{0.55f, 0.62f, 0.72f, 1.f};
  float ambientIntensity = 1.f;

  static void describe();
};

// Scene colours are written gamma-encoded; light adds up in linear terms. Alpha is dropped.
glm::vec3 linearColor(glm::vec4 c);

}  // namespace render
