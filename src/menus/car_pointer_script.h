#pragma once
// A marker over the bus numbered "SelectedBus" among the children of "Cars": it keeps its own
// height and pitch, takes the bus's yaw and lies on its side (roll 90).
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace game {

class CarPointerScript : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> CarsParent;   // the object named "Cars", found at start
  engine::Ref<engine::SceneObject> SelectedCar;  // its child "SelectedBus" - 1

  void onStart() override;
  void onFrame() override;
  static void describe();
};

}  // namespace game
