#include "menus/level_selection_script.h"

#include <algorithm>
#include <string>

#include "ads/ads_plugin_script.h"
#include "game_state/level_stars.h"
#include "game_state/scene_loading.h"
#include "game_state/scene_lookups.h"
#include "game_state/scene_names.h"
#include "game_state/settings_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"
#include "platform/ui/widgets.h"

namespace game {

void LevelSelectionScript::onStart() {
  engine::Time::setTimeScale(1.f);
  locks.assign(kLevels, {});
  engine::SceneObject* holder = engine::find("Locks");
  const std::size_t found = holder ? holder->childCount() : 0;
  if (found < static_cast<std::size_t>(kLevels))
    engine::log("LevelSelectionScript: \"Locks\" holds " + std::to_string(found) +
                " markers, not 15; the missing levels show no lock");
  for (int i = 0; i < kLevels && holder; ++i) locks[i] = holder->child(i);

  const int total = engine::settings().getInt(keys::totalLevels, keys::kDefaultTotalLevels);
  engine::settings().setInt(keys::CurrentLevel, total);
  for (auto& lock : locks) SetShown(lock, true);
  const int open = std::clamp(total, 0, kLevels);
  for (int i = 0; i < open; ++i) SetShown(locks[i], false);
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
  PlayClickSound();
  engine::settings().setInt(keys::CurrentLevel, level + 1);
  LoadSceneWithProgress(*this, scenes::kBusSelection, loading.get(), slider.get());
}

void LevelSelectionScript::BackButtonClicked() {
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
