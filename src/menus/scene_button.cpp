/*
 * Loads the scene named in the sceneName field when the Open op is called; an empty name is logged
 * with the object's name and loads nothing.
 */
#include "menus/scene_button.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"

namespace game {

void SceneButton::Open() {
  if (sceneName.empty()) {
    engine::log("SceneButton on " + object().name() + " names no scene");
    return;
  }
  object().engine().scenes().load(sceneName);
}

void SceneButton::describe() {
  engine::describeType<SceneButton>("SceneButton")
      .field("sceneName", &SceneButton::sceneName)
      .op("Open", &SceneButton::Open);
}

}  // namespace game
