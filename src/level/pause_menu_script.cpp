/*
 * Runs the pause dialog and the choice of steering scheme. Pausing sets the time scale and the
 * listener volume to 0, and resuming or leaving puts both back to 1. onFrame goes through the same
 * path as the pause button when the game loses the front. Restart and home share LeaveFor, and the
 * three scheme buttons share ApplyControlScheme, which updates ticks, HUD, stored choice and
 * vehicle input together.
 */
#include "level/pause_menu_script.h"

#include <string>

#include "ads/ads_plugin_script.h"
#include "game_state/scene_lookups.h"
#include "game_state/scene_names.h"
#include "level/gameplay_script.h"
#include "level/level_lookups.h"
#include "level/objective_dialog_script.h"
#include "level/objectives/get_points.h"
#include "level/vehicle_input.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"
#include "platform/input/input.h"

namespace game {
namespace {

void ShowNativeAd(bool shown) {
  if (GameplayScript* g = GameplayScript::instance) SetShown(g->nativead, shown);
}

// The last tilt must not stay on as a steer that nobody holds.
void LeaveTilt() {
  // Without a vehicle input there is no steer to centre, so only the static tilt flag is cleared.
  if (VehicleInput* in = FindPlayerVehicleInput())
    in->SetSteerInput(0.f);
  else
    VehicleInput::istilt = false;
}

// Traces the gauge at pause and resume so the two values can be compared; a scene without a gauge
// traces nothing.
void TraceFuel(const char* when) {
  GetPoints* p = GetPoints::instance;
  ui::Image* gauge = p ? p->fuelimage.get() : nullptr;
  if (gauge) engine::trace(std::string(when) + ": fuel " + std::to_string(gauge->fillAmount()));
}

}  // namespace

void PauseMenuScript::onStart() {
  isGamePaused = false;
  // A stored value that names no scheme leaves the ticks as the scene has them.
  if (const auto scheme = StoredControlScheme()) SetTicks(*scheme);
}

// Nothing drains while the player is away: focus loss, minimising or a hidden page pause a running
// level as the pause button does. A level not yet begun (its objective dialog up) or already
// over, or frozen by a dialog, is left as it is.
void PauseMenuScript::onFrame() {
  if (!input::wentToBackground()) return;
  // A time scale of 0 means something else has frozen the level. Pausing on top of it would let
  // resume set the scale to 1 and unfreeze it.
  if (isGamePaused || GameplayScript::isGameComplete || !GameplayScript::isGameStarted ||
      engine::Time::timeScale() <= 0.f)
    return;
  // The scene search comes last, so it runs only when the game has just gone to the background in
  // a running level.
  if (auto* objective = engine::findObjectOfType<ObjectiveDialogScript>();
      objective && objective->ObjectiveDialog && objective->ObjectiveDialog->shownInScene())
    return;
  engine::log("Paused: the game is not in front");
  PauseButtonClicked();
  TraceFuel("pause");
}

// An empty optional equals none of the schemes, so passing one clears all three ticks; onStart
// therefore calls this only with a stored scheme.
void PauseMenuScript::SetTicks(std::optional<ControlScheme> scheme) {
  SetShown(steeringTick, scheme == ControlScheme::Wheel);
  SetShown(buttonsTick, scheme == ControlScheme::Buttons);
  SetShown(TiltTick, scheme == ControlScheme::Tilt);
}

void PauseMenuScript::PauseButtonClicked() {
  // A result dialog that is already up stays in charge; pausing over it would let resume unfreeze
  // a failed level.
  if (GameplayScript::isGameComplete) return;
  // Played before the volume goes to 0.
  PlayClickSound();
  isGamePaused = true;
  ShowPauseDailog();
  ShowNativeAd(true);
  audio::Listener::setVolume(0.f);
}

void PauseMenuScript::ResumeButtonClicked() {
  // ShowPauseDailog is registered as an operation and can open the dialog without setting
  // isGamePaused, so the dialog's own state counts as well.
  const bool open = isGamePaused || (PauseDialog && PauseDialog->shownSelf());
  if (!open) return;  // a second press in the same frame, or a result closed the pause
  AdsShowInterstitial();
  engine::Time::setTimeScale(1.f);
  // Raised before the click below, which would otherwise be muted.
  audio::Listener::setVolume(1.f);
  ShowNativeAd(false);
  PlayClickSound();
  audio::Listener::setVolume(1.f);
  isGamePaused = false;
  HidePauseDialog();
  TraceFuel("resume");
}

void PauseMenuScript::RestartButtonClicked() {
  LeaveFor(nullptr);
}

void PauseMenuScript::HomeButtonClicked() {
  LeaveFor(scenes::kMainMenu);
}

// If BeginLeavingScene refuses, nothing else runs: a repeated press brings neither another ad nor
// another load.
void PauseMenuScript::LeaveFor(const char* sceneName) {
  if (!BeginLeavingScene()) return;
  AdsShowInterstitial();
  audio::Listener::setVolume(1.f);
  PlayClickSound();
  isGamePaused = false;
  // The time scale is a static engine setting, so it is restored before the load rather than left
  // at 0 for the next scene.
  engine::Time::setTimeScale(1.f);
  audio::Listener::setVolume(1.f);
  if (sceneName)
    engine::Engine::current().scenes().load(sceneName);
  else
    ReloadCurrentScene();
}

// Leaves isGamePaused and the native ad alone; PauseButtonClicked handles those around this call.
void PauseMenuScript::ShowPauseDailog() {
  SetShown(PauseDialog, true);
  audio::Listener::setVolume(0.f);
  engine::Time::setTimeScale(0.f);
}

// Undoes the freeze and the mute but does not clear isGamePaused, which ResumeButtonClicked does
// first.
void PauseMenuScript::HidePauseDialog() {
  SetShown(PauseDialog, false);
  audio::Listener::setVolume(1.f);
  engine::Time::setTimeScale(1.f);
}

// Each control is shown by comparing it with the chosen scheme, so picking one hides the others.
// For Buttons, the wheel is hidden, both arrow buttons appear, the scheme is stored and tilt is
// left; for Tilt, the wheel and both buttons are hidden.
void PauseMenuScript::ApplyControlScheme(ControlScheme scheme) {
  PlayClickSound();
  SetTicks(scheme);
  SetShown(Steering, scheme == ControlScheme::Wheel);
  if (scheme == ControlScheme::Tilt) {
    // Without a vehicle input the static flag alone records the choice.
    if (VehicleInput* in = FindPlayerVehicleInput())
      in->SetTilt();
    else
      VehicleInput::istilt = true;
  }
  SetShown(LeftButton, scheme == ControlScheme::Buttons);
  SetShown(RightButton, scheme == ControlScheme::Buttons);
  StoreControlScheme(scheme);
  // Runs for wheel and buttons even if tilt was not in use; the steer then simply goes to 0.
  if (scheme != ControlScheme::Tilt) LeaveTilt();
}

void PauseMenuScript::ButtonsOptionClicked() {
  ApplyControlScheme(ControlScheme::Buttons);
}

void PauseMenuScript::SteeringOptionClicked() {
  ApplyControlScheme(ControlScheme::Wheel);
}

void PauseMenuScript::TiltOptionClicked() {
  ApplyControlScheme(ControlScheme::Tilt);
}

void PauseMenuScript::describe() {
  engine::describeType<PauseMenuScript>("PauseMenuScript")
      .field("PauseDialog", &PauseMenuScript::PauseDialog)
      .field("buttonsTick", &PauseMenuScript::buttonsTick)
      .field("steeringTick", &PauseMenuScript::steeringTick)
      .field("TiltTick", &PauseMenuScript::TiltTick)
      .field("LeftButton", &PauseMenuScript::LeftButton)
      .field("RightButton", &PauseMenuScript::RightButton)
      .field("buttonopotionimage", &PauseMenuScript::buttonopotionimage)
      .field("steeringoptionimage", &PauseMenuScript::steeringoptionimage)
      .field("Tiltoptionimage", &PauseMenuScript::Tiltoptionimage)
      .field("Steering", &PauseMenuScript::Steering)
      .field("isplayeractive", &PauseMenuScript::isplayeractive)
      .op("PauseButtonClicked", &PauseMenuScript::PauseButtonClicked)
      .op("ResumeButtonClicked", &PauseMenuScript::ResumeButtonClicked)
      .op("RestartButtonClicked", &PauseMenuScript::RestartButtonClicked)
      .op("HomeButtonClicked", &PauseMenuScript::HomeButtonClicked)
      .op("ButtonsOptionClicked", &PauseMenuScript::ButtonsOptionClicked)
      .op("SteeringOptionClicked", &PauseMenuScript::SteeringOptionClicked)
      .op("TiltOptionClicked", &PauseMenuScript::TiltOptionClicked)
      .op("ShowPauseDailog", &PauseMenuScript::ShowPauseDailog)
      .op("HidePauseDialog", &PauseMenuScript::HidePauseDialog);
}

}  // namespace game
