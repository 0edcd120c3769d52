/*
 * Opens the traffic-stop dialog when the tagged object enters the trigger with the passenger steps
 * done, after stopping the joystick input. DialougeBoxFalse closes it again and brings up the
 * passenger.
 */
#include "level/objectives/challan_position_script.h"

#include "game_state/scene_lookups.h"
#include "game_state/settings_keys.h"
#include "game_state/tags.h"
#include "level/objectives/exit_car_script.h"
#include "level/objectives/passenger_route.h"
#include "level/objectives/passenger_steps.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/type_registry.h"
#include "platform/physics/collider.h"

namespace game {

void ChallanPositionScript::onTriggerEnter(physics::Collider& other) {
  if (!other.object().compareTag(tags::challan)) return;
  if (!PassengerStepsDone()) return;  // on foot without the drive, the police have no business
  // The dialog being in view is the only guard against a repeat, since no flag records the visit:
  // once it is closed, entering again opens it again.
  if (challandialouge && challandialouge->shownInScene()) return;
  auto& store = engine::settings();
  // The stored axes outlive the joystick object, so hiding it alone would leave the last push in
  // the settings.
  store.setFloat(keys::JoyStickValX, 0.f);
  store.setFloat(keys::JoyStickValY, 0.f);
  // The joystick is reached through ExitCarScript; a scene without one skips this step and still
  // gets the dialog.
  if (auto* exit = engine::findObjectOfType<ExitCarScript>()) SetShown(exit->MyJoystick, false);
  engine::log("joystick false");
  SetShown(challandialouge, true);
}

void ChallanPositionScript::DialougeBoxFalse() {
  SetShown(challandialouge, false);
  SetShown(parkingpath, false);
  // With no passenger set, closing the stop just hides the dialog and the path.
  if (engine::SceneObject* p = passengercharacter.get()) {
    p->setShown(true);
    StartAnimatorsOf(*p);
  }
}

void ChallanPositionScript::describe() {
  engine::describeType<ChallanPositionScript>("ChallanPositionScript")
      .field("challanobjectivetext", &ChallanPositionScript::challanobjectivetext)
      .field("challandialouge", &ChallanPositionScript::challandialouge)
      .field("passengercharacter", &ChallanPositionScript::passengercharacter)
      .field("parkingpath", &ChallanPositionScript::parkingpath)
      .op("DialougeBoxFalse", &ChallanPositionScript::DialougeBoxFalse);
}

}  // namespace game
