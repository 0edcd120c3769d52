#pragma once
// Turns a vehicle's drawn wheels: the front pair steers with the vehicle, all four spin with
// their distance rolled. The wheel objects keep the resting rotation they have in the scene.
#include <array>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace vehicle {

class WheelVisuals : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SceneObject>>
      wheels;  // front left, front right, rear left, rear right

  void onStart() override;
  void onFrame() override;

 private:
  std::array<glm::quat, 4> rest_{};
};

}  // namespace vehicle
