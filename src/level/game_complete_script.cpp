/*
 * Handles the two ways out of the complete dialog. Both first ask BeginLeavingScene, then put the
 * time scale back to 1 and load a scene. Only the next-level path shows an ad and moves the stored
 * level on.
 */
#include "level/game_complete_script.h"

#include "ads/ads_plugin_script.h"
#include "game_state/scene_lookups.h"
#include "game_state/scene_names.h"
#include "game_state/settings_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"

namespace game {

void GameCompleteScript::NextButtonClicked() {
  if (!BeginLeavingScene()) return;  // pressed twice: one level on, not two
  AdsShowInterstitial();
  PlayClickSound();
  engine::Time::setTimeScale(1.f);
  auto& store = engine::settings();
  const int current = store.getInt(keys::CurrentLevel, keys::kDefaultCurrentLevel);
  // From 14 this gives 15; from 15 it gives 16, and a stored 40 also comes back to 16, so the
  // number never runs further past the end.
  const int n = current < scenes::kLevelCount ? current + 1 : scenes::kLevelCount + 1;
  store.setInt(keys::CurrentLevel, n);
  auto& sceneManager = engine::Engine::current().scenes();
  // 16 is stored but has no scene, so it leads to the menu, as does a negative stored level: -3
  // becomes -2.
  if (n > scenes::kLevelCount || n < 1)
    sceneManager.load(scenes::kMainMenu);
  else
    sceneManager.load(scenes::levelScene(n));
}

void GameCompleteScript::HomeButtonClicked() {
  if (!BeginLeavingScene()) return;
  PlayClickSound();
  engine::Time::setTimeScale(1.f);
  engine::Engine::current().scenes().load(scenes::kMainMenu);
}

void GameCompleteScript::describe() {
  engine::describeType<GameCompleteScript>("GameCompleteScript")
      .op("NextButtonClicked", &GameCompleteScript::NextButtonClicked)
      .op("HomeButtonClicked", &GameCompleteScript::HomeButtonClicked);
}

}  // namespace game
