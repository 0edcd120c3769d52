/*
 * Handles the two ways out of a lost run. Both go through BeginLeavingScene, show an interstitial
 * and set the time running before they load a scene; the stored level is left alone, so the same
 * level can be played again.
 */
#include "level/game_fail_script.h"

#include "ads/ads_plugin_script.h"
#include "game_state/scene_lookups.h"
#include "game_state/scene_names.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"

namespace game {

void GameFailScript::RestartButtonClicked() {
  if (!BeginLeavingScene()) return;
  AdsShowInterstitial();
  // EndRun left the time scale at 0; without this the next scene would start frozen.
  engine::Time::setTimeScale(1.f);
  PlayClickSound();
  ReloadCurrentScene();
}

void GameFailScript::HomeButtonClicked() {
  if (!BeginLeavingScene()) return;
  PlayClickSound();
  AdsShowInterstitial();
  engine::Time::setTimeScale(1.f);
  engine::Engine::current().scenes().load(scenes::kMainMenu);
}

void GameFailScript::describe() {
  engine::describeType<GameFailScript>("GameFailScript")
      .field("cars", &GameFailScript::cars)
      .op("RestartButtonClicked", &GameFailScript::RestartButtonClicked)
      .op("HomeButtonClicked", &GameFailScript::HomeButtonClicked);
}

}  // namespace game
