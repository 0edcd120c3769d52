#pragma once
// Keeps an object (as a rule a camera) trembling in world x and y around where its scene put it:
// a large slow layer of noise plus a small fast one.
#include <glm/vec3.hpp>
#include <optional>

#include "fx/noise.h"
#include "platform/engine/component.h"

namespace engine {
class Transform;
}

namespace game {

class CameraShake : public engine::Behaviour {
 public:
  engine::Transform* myTransform = nullptr;  // its own object's, found at start
  glm::vec3 initPos{0.f};                    // world position at start
  float bigRadius = 3.f;
  float bigSpeed = 0.5f;
  float smallRadius = 0.5f;
  float smallSpeed = 2.f;
  std::optional<Noise> noiseBigX, noiseBigY, noiseSmallX, noiseSmallY;  // made at start

  void onStart() override;
  void onFrame() override;
  static void describe();
};

}  // namespace game
