/*
 * Prepares the level grid when the scene starts, then answers its buttons. The lock markers are
 * set first, because the count of open levels that comes back is stored as the current level and
 * later shapes the title, and the same markers go on to the mode filter. Both buttons end in a
 * load behind the loading panel, and neither acts while a scene change is pending.
 */
#include "menus/level_selection_script.h"

#include <algorithm>
#include <string>

#include "ads/ads_plugin_script.h"
#include "game_state/level_stars.h"
#include "game_state/scene_loading.h"
#include "game_state/scene_lookups.h"
#include "game_state/scene_names.h"
#include "game_state/settings_keys.h"
#include "menus/level_locks.h"
#include "menus/level_mode_filter.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"
#include "platform/ui/widgets.h"

namespace game {

void LevelSelectionScript::onStart() {
  engine::Time::setTimeScale(1.f);
  locks = FindLevelLocks("LevelSelectionScript");
  // Until a level is picked, the current level is the newest one.
  const int open = ShowLevelLocks(locks);
  engine::settings().setInt(keys::CurrentLevel, open);
  const int mode = engine::settings().getInt(keys::SelectedMode, keys::kDefaultSelectedMode);
  const std::vector<int> shown =
      ShowLevelsOfMode(engine::find("/Canvas/Levels"), locks, mode, true);
  if (engine::SceneObject* title = engine::find("/Canvas/Title"))
    if (auto* text = title->getComponent<ui::Text>()) {
      text->text = LevelTitleForMode(mode, shown, open);
      // The limit counts bytes: "SELECT LEVEL" has 12 and keeps its font, while a text of 21 or
      // more gets 56 at most. A font already smaller stays as it is.
      if (text->text.size() > 20) text->fontSize = std::min(text->fontSize, 56.f);  // one line
    }
  // Rows are looked up by button name, so it does not matter where packing has moved a button.
  for (int n = 1; n <= kLevels; ++n)
    ShowStarRow(engine::find("/Canvas/Levels/Level" + std::to_string(n) + "/Stars"),
                storedStars(n));
}

void LevelSelectionScript::LevelButtonClicked(int level) {
  if (level < 0 || level >= kLevels) {
    engine::log("LevelSelectionScript: a level button passed " + std::to_string(level) +
                ", not 0..14; nothing is opened");
    return;
  }
  if (SceneChangePending()) return;  // one leave per screen, even for two presses in a frame
  PlayClickSound();
  // The button counts from 0 and the setting from 1, so 0 stores 1 and 14 stores 15.
  engine::settings().setInt(keys::CurrentLevel, level + 1);
  LoadSceneWithProgress(*this, scenes::kBusSelection, loading.get(), slider.get());
}

void LevelSelectionScript::BackButtonClicked() {
  // Checked before the ad, so a second press cannot ask for another interstitial.
  if (SceneChangePending()) return;
  AdsShowInterstitial();
  PlayClickSound();
  LoadSceneWithProgress(*this, scenes::kMainMenu, loading.get(), slider.get());
}

void LevelSelectionScript::describe() {
  engine::describeType<LevelSelectionScript>("LevelSelectionScript")
      .field("loading", &LevelSelectionScript::loading)
      .field("slider", &LevelSelectionScript::slider)
      .op("LevelButtonClicked", &LevelSelectionScript::LevelButtonClicked)
      .op("BackButtonClicked", &LevelSelectionScript::BackButtonClicked);
}

}  // namespace game
