/*
 * Handles the two buttons of a menu screen, each ending in a direct scene load; the chosen index
 * is handed on in a static member of GameConstants.
 */
#include "menus/environment_handler.h"

#include "game_state/scene_names.h"
#include "game_state/shared_values.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"

namespace game {

void EnvironmentHandler::EnvironmentButtonClicked(int index) {
  // Set before the load, so it is in place when the next scene starts.
  GameConstants::enviormentNo = index;
  object().engine().scenes().load(scenes::kBusSelection);
}

void EnvironmentHandler::BackButtonClicked() {
  object().engine().scenes().load(scenes::kMainMenu);
}

void EnvironmentHandler::describe() {
  engine::describeType<EnvironmentHandler>("EnvironmentHandler")
      .op("EnvironmentButtonClicked", &EnvironmentHandler::EnvironmentButtonClicked)
      .op("BackButtonClicked", &EnvironmentHandler::BackButtonClicked);
}

}  // namespace game
