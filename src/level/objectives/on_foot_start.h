#pragma once
// The start of a level played first on foot: the camera follows the walking character and the
// buses stand frozen until the driver boards. Runs after the gameplay controller's start, which
// points the camera at the bus (place it after the HUD in the scene).
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace physics {
class RigidBody;
}

namespace game {

class OnFootStart : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> cameraTarget;       // the walking character's camera target
  std::vector<engine::Ref<physics::RigidBody>> buses;  // frozen until boarding

  void onStart() override;
  static void describe();
};

}  // namespace game
