// GameplayScript: how a run ends (complete, failed, out of fuel), the pause shortcut and the
// nitro button.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "ads/ads_plugin_script.h"
#include "game_state/scene_lookups.h"
#include "game_state/settings_keys.h"
#include "level/gameplay_script.h"
#include "level/level_lookups.h"
#include "level/level_progress.h"
#include "level/pause_menu_script.h"
#include "level/peer_steps.h"
#include "level/vehicle_input.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/time.h"

namespace game {
namespace {

std::string FloatText(float v) {
  char buf[32];
  auto r = compat::toChars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

void HideObject(engine::SceneObject* o) {
  if (o) o->setShown(false);
}

}  // namespace

void GameplayScript::ShowGameComplete() {
  // The first end of a run wins: a second call (two triggers in one step) must not pay again.
  if (isGameComplete) return;
  ClosePauseForResult();
  AdsShowInterstitial();

  auto& store = engine::settings();
  const int t = store.getInt(keys::totalLevels, keys::kDefaultTotalLevels);
  const int n = store.getInt(keys::CurrentLevel, keys::kDefaultCurrentLevel);
  const int c = store.getInt(keys::UserCash, 0);
  std::int64_t pay = std::int64_t{kPayPerLevel} * n;
  if (n < 1) {
    engine::log("CurrentLevel " + std::to_string(n) + " is not a level; nothing paid");
    pay = 0;
  }
  if (ui::Text* text = RewardText.get()) text->text = std::to_string(pay);
  const std::int64_t cash =
      std::min<std::int64_t>(std::int64_t{c} + pay, std::numeric_limits<std::int32_t>::max());
  store.setInt(keys::UserCash, static_cast<std::int32_t>(cash));
  if (n == t && t < std::numeric_limits<std::int32_t>::max())
    store.setInt(keys::totalLevels, t + 1);

  isGameComplete = true;
  LevelProgress::FinishRun(n, GameCompleteDialog.get());
  HideGameButtons();
  peers::SetFuelDraining(false);
  SetShown(reviveDialog, false);  // a full-screen offer would cover the result's buttons
  SetShown(GameCompleteDialog, true);
  HideObject(livesPanel());
  if (engine::SceneObject* end = engine::find("LevelEnd"))
    if (auto* text = end->getComponent<ui::Text>()) text->text.clear();
  SetShown(nativead, true);
  StopSoundOf("GPSound");
  PlaySoundOf("LevelCompleteSound");
  engine::log(FloatText(store.getFloat(keys::Time, 0.f)));
}

void GameplayScript::ShowGameOver() {
  EndRun(GameFailDialog.get());
}

void GameplayScript::ShowOutOfFuel() {
  EndRun(OutOfFuelDialog.get());
}

void GameplayScript::EndRun(engine::SceneObject* dialog) {
  if (isGameComplete) return;
  ClosePauseForResult();
  isGameComplete = true;
  HideGameButtons();
  SetShown(reviveDialog, false);  // a full-screen offer would cover the result's buttons
  if (dialog) dialog->setShown(true);
  engine::Time::setTimeScale(0.f);
  HideObject(livesPanel());
  StopSoundOf("GPSound");
  PlaySoundOf("LevelFailsound");
  SetShown(nativead, true);
}

// A result that lands while the pause dialog is up (both in one frame) closes the pause, so the
// result's own time scale holds and the sound is not left muted for the rest of the game.
void GameplayScript::ClosePauseForResult() {
  PauseMenuScript* pause = engine::findObjectOfType<PauseMenuScript>();
  const bool open = PauseMenuScriptShared::isGamePaused ||
                    (pausedialouge && pausedialouge->shownSelf()) ||
                    (pause && pause->PauseDialog && pause->PauseDialog->shownSelf());
  if (!open) return;
  PauseMenuScriptShared::isGamePaused = false;
  SetShown(pausedialouge, false);
  if (pause) pause->HidePauseDialog();
  audio::Listener::setVolume(1.f);
  engine::Time::setTimeScale(1.f);
}

void GameplayScript::GameOver() {
  if (isGameComplete) {  // the run has ended under the offer: its result is in charge
    SetShown(reviveDialog, false);
    return;
  }
  peers::RunFallGameOver();
  HideObject(livesPanel());
}

void GameplayScript::pausebuttonclicked() {
  if (isGameComplete) return;  // the run is over: its result dialog stays in charge
  engine::Time::setTimeScale(0.f);
  audio::Listener::setVolume(0.f);
  SetShown(pausedialouge, true);
  SetShown(nativead, true);
}

void GameplayScript::NitroButtonClickedDown() {
  if (VehicleInput* in = FindPlayerVehicleInput()) in->SetRaceInput(1.f);
  peers::NitroOn();
  if (audio::AudioSource* s = nitrobuttonsound.get()) s->Play();
}

void GameplayScript::NitroButtonClickedUp() {
  if (VehicleInput* in = FindPlayerVehicleInput()) in->SetRaceInput(0.f);
  peers::NitroOff();
  if (audio::AudioSource* s = nitrobuttonsound.get()) s->Stop();
}

}  // namespace game
