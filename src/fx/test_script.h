#pragma once
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/object.h"

namespace game {

// A developer button that shows an object.
class TestScript : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> path;  // the object to show

  void buttonClicked();
  static void describe();
};

}  // namespace game
