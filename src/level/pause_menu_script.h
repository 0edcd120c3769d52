#pragma once
// The pause dialog: freezes and mutes the level, offers resume, restart and home, and lets the
// player choose one of three steering schemes ("Controls": 1 wheel, 2 buttons, 3 tilt), which
// applies at once and is stored for every later level.
#include <optional>

#include "game_state/control_scheme.h"
#include "game_state/shared_values.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace game {

class PauseMenuScript : public engine::Behaviour, public PauseMenuScriptShared {
 public:
  engine::Ref<engine::SceneObject> PauseDialog;
  engine::Ref<engine::SceneObject> buttonsTick;
  engine::Ref<engine::SceneObject> steeringTick;
  engine::Ref<engine::SceneObject> TiltTick;
  engine::Ref<engine::SceneObject> LeftButton;
  engine::Ref<engine::SceneObject> RightButton;
  engine::Ref<engine::SceneObject> buttonopotionimage;
  engine::Ref<engine::SceneObject> steeringoptionimage;
  engine::Ref<engine::SceneObject> Tiltoptionimage;
  engine::Ref<engine::SceneObject> Steering;  // the HUD's steering wheel
  bool isplayeractive = false;

  void PauseButtonClicked();   // freezes and mutes; ignored once the run has ended
  void ResumeButtonClicked();  // back to the level at time scale 1 and full volume
  void RestartButtonClicked();
  void HomeButtonClicked();
  void ButtonsOptionClicked();  // ApplyControlScheme(ControlScheme::Buttons)
  void SteeringOptionClicked();
  void TiltOptionClicked();
  void ShowPauseDailog();
  void HidePauseDialog();

  void onStart() override;
  void onFrame() override;  // a running level pauses when the game leaves the front
  static void describe();

 private:
  // The option's tick, the HUD's steering controls, the stored scheme and the bus's tilt input.
  void ApplyControlScheme(ControlScheme scheme);
  void SetTicks(std::optional<ControlScheme> scheme);
  void LeaveFor(const char* sceneName);  // null: this level again
};

}  // namespace game
