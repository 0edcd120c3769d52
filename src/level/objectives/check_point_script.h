#pragma once
// On the trigger of a checkpoint gate. The gates under "checkpoints" are lit one at a time in
// driving order; passing the lit one adds 15 s to the clock, lights the next, takes the passed
// gate out of the group and clears the rewind history.
#include "game_state/shared_values.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace game {

class CheckPointScript : public engine::Behaviour, public CheckPointScriptShared {
 public:
  static constexpr float kSecondsPerGate = 15.f;

  engine::Ref<engine::SceneObject> checkpointParent;  // the scene object "checkpoints"

  void enableNextCheckPoint();  // lights the gate after the one being passed, if any

  void onStart() override;
  void onTriggerEnter(physics::Collider& other) override;
  static void describe();
};

}  // namespace game
