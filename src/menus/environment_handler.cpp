#include "menus/environment_handler.h"

#include "app/scene_loading.h"
#include "app/scene_names.h"
#include "app/shared_values.h"
#include "level/level_lookups.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"

namespace game {

void EnvironmentHandler::EnvironmentButtonClicked(int index) {
  if (SceneChangePending()) return;
  GameConstants::enviormentNo = index;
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
