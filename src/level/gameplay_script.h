#pragma once
// The controller of one run through a level: its start and end, the lives, the respawn pose, the
// driving controls, the lives panel, the end-of-run dialogs and the revive dialog. It pays for a
// completed level and unlocks the next one. One per level scene.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "game_state/shared_values.h"
#include "platform/audio/audio.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/ui/widgets.h"

namespace game {

class GameplayScript : public engine::Behaviour, public GameplayScriptShared {
 public:
  static constexpr int kStartLives = 2;
  static constexpr int kPayPerLevel = 500;

  // Slots 0 and 1: left and right steering buttons; slot 2: the steering wheel.
  std::vector<engine::Ref<engine::SceneObject>> GameButtons;
  float LevelTime = 0.f;
  float currentTime = 0.f;
  engine::Ref<engine::SceneObject> GameCompleteDialog;
  engine::Ref<engine::SceneObject> GameFailDialog;  // its parent receives the lives panel
  engine::Ref<engine::SceneObject> OutOfFuelDialog;
  engine::Ref<ui::Text> RewardText;
  engine::Ref<engine::SceneObject> pausedialouge;
  engine::Ref<audio::AudioSource> nitrobuttonsound;
  glm::vec3 lastCheckPointPosition{0.f};
  glm::quat lastCheckPointRotaion{1.f, 0.f, 0.f, 0.f};
  engine::Ref<engine::SceneObject> reviveDialog;
  engine::Ref<ui::Button> reviveDialogNoButton;
  engine::Ref<ui::Button> reviveDialogYesButton;
  engine::Ref<ui::Text> lifeText;
  engine::Ref<engine::SceneObject> nativead;
  engine::Ref<ui::Text> TimeText;
  engine::Ref<engine::SceneObject> nitrobutton;
  engine::Ref<engine::SceneObject> resetbutton;
  bool checkfuel = false;

  void ShowGameButtons();  // the driving controls of the stored control scheme
  void HideGameButtons();
  void ShowGameComplete();        // ends the run as complete and pays, once per run
  void ShowGameOver();            // ends the run as failed and freezes the level
  void ShowOutOfFuel();           // ends the run out of fuel and freezes the level
  void GameOver();                // the revive dialog's no button
  void pausebuttonclicked();      // freezes, mutes and shows pausedialouge
  void NitroButtonClickedDown();  // full throttle and nitro on
  void NitroButtonClickedUp();    // throttle released and nitro off

  engine::SceneObject* livesPanel() const;  // the parent of lifeText

  void onCreated() override;
  void onStart() override;
  void onFrame() override;
  void onDestroyed() override;
  static void describe();

 private:
  void EndRun(engine::SceneObject* dialog);  // failed or out of fuel
  void ClosePauseForResult();
  void AttachReviveButtons();
};

}  // namespace game
