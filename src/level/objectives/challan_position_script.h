#pragma once
// The traffic stop of the on-foot levels: when the object tagged "challan" reaches it, the
// walking character stops, its joystick goes and the traffic-stop dialog shows. The dialog's OK
// runs ExitCarScript::OkButtonclicked, which closes the stop through DialougeBoxFalse.
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace game {

class ChallanPositionScript : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> challanobjectivetext;  // kept for the scene; untouched
  engine::Ref<engine::SceneObject> challandialouge;
  engine::Ref<engine::SceneObject> passengercharacter;  // shown and animated when the stop closes
  engine::Ref<engine::SceneObject> parkingpath;         // hidden when the stop closes

  void DialougeBoxFalse();  // closes the stop: dialog and path hidden, passenger animating

  void onTriggerEnter(physics::Collider& other) override;  // "challan", once while shown
  static void describe();
};

}  // namespace game
