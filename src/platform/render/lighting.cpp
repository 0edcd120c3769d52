/*
 * Registers the fields of lights and environments under their names, and converts scene colours to
 * linear light.
 */
#include "platform/render/lighting.h"

#include <glm/common.hpp>
#include <glm/exponential.hpp>

#include "platform/engine/type_registry.h"

namespace render {

void Light::describe() {
  engine::describeType<Light>("Light")
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("castShadows", &Light::castShadows);
}

void Environment::describe() {
  engine::describeType<Environment>("Environment")
      .field("skyTopColor", &Environment::skyTopColor)
      .field("skyHorizonColor", &Environment::skyHorizonColor)
      .field("groundColor", &Environment::groundColor)
      .field("fogColor", &Environment::fogColor)
      .field("fogDensity", &Environment::fogDensity)
      .field("ambientColor", &Environment::ambientColor)
      .field("ambientIntensity", &Environment::ambientIntensity);
}

glm::vec3 linearColor(glm::vec4 c) {
  // Negative channels become 0 first, since a negative base with a fractional power gives NaN. A
  // channel of 0.5 becomes about 0.218; values above 1 stay above 1.
  return glm::pow(glm::max(glm::vec3(c), 0.f), glm::vec3(2.2f));
}

}  // namespace render
