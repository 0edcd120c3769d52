#pragma once
#include <string>

#include "platform/engine/component.h"

namespace game {

// A button's way into a screen that no game script opens by name (the mode screen, the
// scrolling level map, the developer panels): an immediate load of `sceneName`.
class SceneButton : public engine::Behaviour {
 public:
  std::string sceneName;
  void Open();
  static void describe();
};

}  // namespace game
