/*
 * Sets up a run when the level scene starts, watches it each frame and shows the driving controls.
 * onStart chooses the bus, builds the lives panel, resets the run values that are shared across
 * scenes and wires the revive buttons. The controls and the lives panel then stay hidden until the
 * objective dialog's OK asks for them. onFrame refreshes the life text and ends the run as failed
 * when currentTime is used up.
 */
#include "level/gameplay_script.h"

#include "ads/ads_plugin_script.h"
#include "game_state/control_scheme.h"
#include "game_state/scene_lookups.h"
#include "game_state/settings_keys.h"
#include "level/level_lookups.h"
#include "level/level_progress.h"
#include "level/player_bus.h"
#include "level/vehicle_input.h"
#include "platform/engine/engine.h"
#include "platform/engine/resources.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"

namespace game {

void GameplayScript::onCreated() {
  instance = this;
}

void GameplayScript::onDestroyed() {
  // The time scale outlives this object, so a hold must not be left behind.
  adFreeze_.release();
  // Another controller may have registered itself already; its pointer must survive this one's
  // end.
  if (instance == this) instance = nullptr;
}

void GameplayScript::onStart() {
  // The bus is chosen first, so the respawn pose below is the chosen bus's starting pose.
  engine::SceneObject* bus = SelectPlayerBus();

  AdsHideBanner();

  // The lives panel goes under the same parent as the fail dialog; with no dialog it is created
  // without a parent.
  engine::SceneObject* hud = GameFailDialog ? GameFailDialog->parent() : nullptr;
  if (engine::SceneObject* panel = engine::instantiate("Lifes", hud, 0)) {
    // The prefab's first child must carry the text: livesPanel() finds the panel again as that
    // text's parent, and returns null without it.
    engine::SceneObject* first = panel->child(0);
    lifeText = first ? first->getComponent<ui::Text>() : nullptr;
    panel->setShown(false);
  }
  nativead = engine::instantiate("Canvas", nullptr);
  SetShown(nativead, false);

  // These flags are static and still hold the previous run's values. Left true, isGameComplete
  // would make ShowGameComplete and EndRun return at once.
  isGameStarted = true;
  isGameComplete = false;
  // Only levels with a stunt finish clear it themselves; a finish reached in the previous level
  // would otherwise hold this bus at full left lock on its handbrake.
  StuntFinalPositionShared::isOver = false;
  totalLifes = kStartLives;
  LevelProgress::ResetRun();
  HideGameButtons();
  // A LevelTime of 0 or less makes onFrame end the run on its first check, even before OK is
  // pressed.
  currentTime = LevelTime;
  AttachReviveButtons();

  // Without a bus the respawn pose keeps its earlier value, at first the origin with no rotation.
  if (bus) {
    lastCheckPointPosition = bus->transform().position();
    lastCheckPointRotaion = bus->transform().rotation();
  }
}

// Finds the buttons by position: the dialog's first child is the box, whose child 1 is no and
// child 2 is yes. Reordering them in the scene swaps or loses the actions.
void GameplayScript::AttachReviveButtons() {
  engine::SceneObject* box = reviveDialog ? reviveDialog->child(0) : nullptr;
  engine::SceneObject* no = box ? box->child(1) : nullptr;
  engine::SceneObject* yes = box ? box->child(2) : nullptr;
  reviveDialogNoButton = no ? no->getComponent<ui::Button>() : nullptr;
  reviveDialogYesButton = yes ? yes->getComponent<ui::Button>() : nullptr;

  engine::Ref<GameplayScript> self(this);
  if (ui::Button* b = reviveDialogNoButton.get())
    b->onClick.addListener([self] {
      // The listener holds a handle and not a bare this, so a press after the controller has gone
      // does nothing.
      if (GameplayScript* s = self.get()) s->GameOver();
    });
  // The service of this moment: it lives for the whole process.
  engine::Ref<AdsPluginScript> ads(AdsPluginScript::Instance());
  // Without the ad service the yes button gets no listener here.
  if (ui::Button* b = reviveDialogYesButton.get(); b && ads)
    b->onClick.addListener([ads] {
      if (AdsPluginScript* a = ads.get()) a->ShowRewardedAd();
    });
}

void GameplayScript::onFrame() {
  adFreeze_.update();
  // Written every frame; ShowGameComplete reads it back for its log line.
  engine::settings().setFloat(keys::Time, static_cast<float>(engine::Time::physicsTime()));
  if (ui::Text* t = lifeText.get()) t->text = "Life:   " + std::to_string(totalLifes);
  // ShowGameOver sets isGameComplete, so this fires once per run. A paused game is not failed
  // until it resumes.
  if (isGameStarted && !isGameComplete && !PauseMenuScriptShared::isGamePaused &&
      currentTime <= 0.f)
    ShowGameOver();
}

engine::SceneObject* GameplayScript::livesPanel() const {
  ui::Text* t = lifeText.get();
  return t ? t->object().parent() : nullptr;
}

void GameplayScript::ShowGameButtons() {
  // Everything is shown first and then narrowed down, so entries from slot 3 on appear under every
  // scheme.
  for (auto& b : GameButtons) SetShown(b, true);
  auto slot = [this](std::size_t i, bool shown) {
    // A scene may list fewer than three controls; missing slots are skipped.
    if (i < GameButtons.size()) SetShown(GameButtons[i], shown);
  };
  const std::optional<ControlScheme> scheme = StoredControlScheme();
  if (!scheme) {  // no known scheme: every steering control
    slot(0, true), slot(1, true), slot(2, true);
    return;
  }
  // Slots 0 and 1 are the steering buttons, slot 2 the wheel.
  slot(0, *scheme == ControlScheme::Buttons), slot(1, *scheme == ControlScheme::Buttons);
  // Tilt matches neither test, so buttons and wheel are both hidden and the vehicle input is
  // switched over instead.
  slot(2, *scheme == ControlScheme::Wheel);
  if (*scheme == ControlScheme::Tilt)
    if (VehicleInput* in = FindPlayerVehicleInput()) in->SetTilt();
}

void GameplayScript::HideGameButtons() {
  for (auto& b : GameButtons) SetShown(b, false);
}

void GameplayScript::describe() {
  engine::describeType<GameplayScript>("GameplayScript")
      .field("GameButtons", &GameplayScript::GameButtons)
      .field("LevelTime", &GameplayScript::LevelTime)
      .field("GameCompleteDialog", &GameplayScript::GameCompleteDialog)
      .field("GameFailDialog", &GameplayScript::GameFailDialog)
      .field("OutOfFuelDialog", &GameplayScript::OutOfFuelDialog)
      .field("RewardText", &GameplayScript::RewardText)
      .field("pausedialouge", &GameplayScript::pausedialouge)
      .field("nitrobuttonsound", &GameplayScript::nitrobuttonsound)
      .field("reviveDialog", &GameplayScript::reviveDialog)
      .field("TimeText", &GameplayScript::TimeText)
      .field("nitrobutton", &GameplayScript::nitrobutton)
      .field("resetbutton", &GameplayScript::resetbutton)
      .field("checkfuel", &GameplayScript::checkfuel)
      .op("ShowGameButtons", &GameplayScript::ShowGameButtons)
      .op("HideGameButtons", &GameplayScript::HideGameButtons)
      .op("ShowGameComplete", &GameplayScript::ShowGameComplete)
      .op("ShowGameOver", &GameplayScript::ShowGameOver)
      .op("ShowOutOfFuel", &GameplayScript::ShowOutOfFuel)
      .op("GameOver", &GameplayScript::GameOver)
      .op("pausebuttonclicked", &GameplayScript::pausebuttonclicked)
      .op("NitroButtonClickedDown", &GameplayScript::NitroButtonClickedDown)
      .op("NitroButtonClickedUp", &GameplayScript::NitroButtonClickedUp);
}

}  // namespace game
