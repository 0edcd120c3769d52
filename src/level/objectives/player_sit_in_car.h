#pragma once
// The way into the bus on the passenger levels: a volume at the bus's door shows the enter
// button while the walking character stands in it, and pressing it swaps from him to the bus.
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace game {

class PlayerSitInCar : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> carCom1, carCom2, carCom3, carCom4;  // camera target per slot
  engine::Ref<engine::SceneObject> player;                              // the walking character
  engine::Ref<engine::SceneObject> enterCarButton;
  engine::Ref<engine::SceneObject> joystick;
  engine::Ref<engine::SceneObject> exitButton;

  void EnterButtonClicked();  // camera to the bus, driving controls, buses released

  void onTriggerEnter(physics::Collider& other) override;  // the walker: shows the button
  void onTriggerStay(physics::Collider& other) override;   // the walker: shows the button
  void onTriggerLeave(physics::Collider& other) override;  // the walker: hides the button
  static void describe();

 private:
  bool IsWalker(const physics::Collider& other) const;  // `player` or a part of it
};

}  // namespace game
