#include "menus/scene_button.h"

#include "game_state/scene_loading.h"
#include "game_state/scene_lookups.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"

namespace game {

void SceneButton::Open() {
  if (sceneName.empty()) {
    engine::log("SceneButton on " + object().name() + " names no scene");
    return;
  }
  if (SceneChangePending()) return;
  object().engine().scenes().load(sceneName);
  PlayClickSound();
}

void SceneButton::describe() {
  engine::describeType<SceneButton>("SceneButton")
      .field("sceneName", &SceneButton::sceneName)
      .op("Open", &SceneButton::Open);
}

}  // namespace game
