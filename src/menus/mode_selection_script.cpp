/*
 * Turns a button press on the mode screen into a stored number and a scene change. The three mode
 * buttons share Choose, while the back button loads the main menu and leaves the stored mode as it
 * was.
 */
#include "menus/mode_selection_script.h"

#include "game_state/scene_lookups.h"
#include "game_state/scene_names.h"
#include "game_state/settings_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/settings_store.h"

namespace game {

void ModeSelectionScript::Choose(int mode) {
  // Written before the load is requested, so the level selection scene finds the new mode already
  // stored when it starts.
  engine::settings().setInt(keys::SelectedMode, mode);
  object().engine().scenes().load(scenes::kLevelSelection);
  PlayClickSound();  // after the request: the load takes effect at the end of the frame
}

void ModeSelectionScript::FreeModeClicked() {
  Choose(1);
}

void ModeSelectionScript::TimeTrialModeClicked() {
  Choose(2);
}

void ModeSelectionScript::ArcadeModeClicked() {
  Choose(3);
}

void ModeSelectionScript::backbuttonclicked() {
  PlayClickSound();
  object().engine().scenes().load(scenes::kMainMenu);
}

void ModeSelectionScript::describe() {
  engine::describeType<ModeSelectionScript>("ModeSelectionScript")
      .op("FreeModeClicked", &ModeSelectionScript::FreeModeClicked)
      .op("TimeTrialModeClicked", &ModeSelectionScript::TimeTrialModeClicked)
      .op("ArcadeModeClicked", &ModeSelectionScript::ArcadeModeClicked)
      .op("backbuttonclicked", &ModeSelectionScript::backbuttonclicked);
}

}  // namespace game
