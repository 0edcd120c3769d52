/*
 * Applies stored progress and the chosen mode to the level map, then turns a press into a stored
 * level number and a scene load. Unlike the grid screen it keeps no references: locks are needed
 * only during onStart, and the loading picture is looked up when pressed. Both buttons give way to
 * a scene change already under way.
 */
#include "menus/level_selection_script_scroll.h"

#include <string>

#include "game_state/scene_loading.h"
#include "game_state/scene_lookups.h"
#include "game_state/scene_names.h"
#include "game_state/settings_keys.h"
#include "menus/level_locks.h"
#include "menus/level_mode_filter.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"
#include "platform/ui/widgets.h"

namespace game {

void LevelSelectionScriptScroll::onStart() {
  engine::Time::setTimeScale(1.f);
  // The map honours the same progress as the level selection: a locked level's marker covers it.
  const auto locks = FindLevelLocks("LevelSelectionScriptScroll");
  // Runs before the mode filter, which works on the same markers and hides those of levels the
  // mode does not offer.
  ShowLevelLocks(locks);
  ShowLevelsOfMode(engine::find("/Canvas/Levels"), locks,
                   engine::settings().getInt(keys::SelectedMode, keys::kDefaultSelectedMode),
                   false);
}

void LevelSelectionScriptScroll::LevelButtonClicked(int level) {
  if (level < 0 || level >= scenes::kLevelCount) {
    engine::log("LevelSelectionScriptScroll: a level button passed " + std::to_string(level) +
                ", not 0..14; nothing is opened");
    return;
  }
  if (SceneChangePending()) return;
  PlayClickSound();
  // Written before the load is requested; level 0 becomes 1 and 14 becomes 15.
  engine::settings().setInt(keys::CurrentLevel, level + 1);
  // The picture is optional: without the object or its Image the load still goes ahead. Only the
  // Image component is switched on, not the object.
  if (engine::SceneObject* picture = engine::find("Loading"))
    if (auto* image = picture->getComponent<ui::Image>()) image->setEnabled(true);
  object().engine().scenes().load(scenes::kEnvironmentSelection);
}

void LevelSelectionScriptScroll::BackButtonClicked() {
  if (SceneChangePending()) return;
  PlayClickSound();
  object().engine().scenes().load(scenes::kMainMenu);
}

void LevelSelectionScriptScroll::describe() {
  engine::describeType<LevelSelectionScriptScroll>("LevelSelectionScriptScroll")
      .op("LevelButtonClicked", &LevelSelectionScriptScroll::LevelButtonClicked)
      .op("BackButtonClicked", &LevelSelectionScriptScroll::BackButtonClicked);
}

}  // namespace game
