#pragma once
// Looks up the scene object "Levels" and reads "CurrentLevel" when the level starts; it changes
// nothing on screen.
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/ui/widgets.h"

namespace game {

class LevelManagerScript : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> LevelParent;  // found by name at start
  engine::Ref<ui::Text> LevelText;

  void onStart() override;
  static void describe();
};

}  // namespace game
