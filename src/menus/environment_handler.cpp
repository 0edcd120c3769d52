/*
 * Answers the two buttons of the environment screen. Each accepted press requests a scene load,
 * and choosing an environment first records the choice in GameConstants, outside this object.
 */
#include "menus/environment_handler.h"

#include "game_state/scene_loading.h"
#include "game_state/scene_lookups.h"
#include "game_state/scene_names.h"
#include "game_state/shared_values.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"

namespace game {

void EnvironmentHandler::EnvironmentButtonClicked(int index) {
  // A second press while a scene change is pending is dropped before anything is stored, so the
  // index recorded with the first press stays.
  if (SceneChangePending()) return;
  GameConstants::enviormentNo = index;
  GameConstants::enviormentChosen = true;
  object().engine().scenes().load(scenes::kBusSelection);
  PlayClickSound();
}

void EnvironmentHandler::BackButtonClicked() {
  if (SceneChangePending()) return;
  object().engine().scenes().load(scenes::kMainMenu);
  PlayClickSound();
}

void EnvironmentHandler::describe() {
  engine::describeType<EnvironmentHandler>("EnvironmentHandler")
      .op("EnvironmentButtonClicked", &EnvironmentHandler::EnvironmentButtonClicked)
      .op("BackButtonClicked", &EnvironmentHandler::BackButtonClicked);
}

}  // namespace game
