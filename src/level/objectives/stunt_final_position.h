#pragma once
// On the finish trigger. The bus reaching it is cheered, let go by the camera and held in a
// full-lock handbrake turn; the level is completed 3.5 s later.
#include "game_state/shared_values.h"
#include "platform/engine/component.h"

namespace game {

class StuntFinalPosition : public engine::Behaviour, public StuntFinalPositionShared {
 public:
  static constexpr float kCompleteDelay = 3.5f;

  void GameComplete();  // the controller's paid completion

  void onStart() override;
  void onTriggerEnter(physics::Collider& other) override;
  static void describe();

 private:
  void showad() {}  // nothing: the completion asks for the interstitial itself
};

}  // namespace game
