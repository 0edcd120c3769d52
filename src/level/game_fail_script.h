#pragma once
// The buttons of the level-failed dialog (and, bound in the scene, of the out-of-fuel dialog):
// this level again, or home.
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace game {

class GameFailScript : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> cars;

  void RestartButtonClicked();  // reloads the scene now shown
  void HomeButtonClicked();
  static void describe();
};

}  // namespace game
