#pragma once
// The environment chosen on the environment screen (city, desert or hills) dresses the level when
// it starts: sky, fog, ambient light and sun take the environment's palette, the ground its
// colour, and the props its tint over their own colours. The track, the buses, the pickups and
// tagged objects keep theirs, so what the player must read stays as it is. Without a choice, or
// with an index that names no environment, the level keeps its own look.
#include <glm/vec4.hpp>

#include "platform/engine/component.h"

namespace game {

struct EnvironmentPalette {
  glm::vec4 skyTop, skyHorizon, ground, fog;
  float fogDensity;
  glm::vec4 ambient, sun, propTint;
};

// 1 city, 2 desert, 3 hills; null for any other index.
const EnvironmentPalette* PaletteOfEnvironment(int index);

class EnvironmentDressing : public engine::Behaviour {
 public:
  void onStart() override;
  static void describe();
};

}  // namespace game
