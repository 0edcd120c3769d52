/*
 * Lets the walking character board the bus. The trigger callbacks show or hide the enter button
 * for him alone, and EnterButtonClicked makes the swap: it reports the boarding to PassengerRoute,
 * turns the camera and HUD over to driving, and finally has ExitCarScript release the buses it
 * froze.
 */
#include "level/objectives/player_sit_in_car.h"

#include "game_state/scene_lookups.h"
#include "level/objectives/bus_slots.h"
#include "level/objectives/exit_car_script.h"
#include "level/objectives/passenger_route.h"
#include "level/objectives/passenger_steps.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/type_registry.h"
#include "platform/physics/collider.h"

namespace game {

namespace {

// Climbs the parents from the object itself, so a collider on a limb deep in the character still
// matches. A null root matches nothing.
bool IsOrUnder(const engine::SceneObject& o, const engine::SceneObject* root) {
  for (const engine::SceneObject* p = &o; p; p = p->parent())
    if (p == root) return true;
  return false;
}

}  // namespace

bool PlayerSitInCar::IsWalker(const physics::Collider& other) const {
  // Trigger volumes carried by the character are ignored; otherwise one of them could reach the
  // door before he does.
  return player && !other.isTrigger && IsOrUnder(other.object(), player.get());
}

// Only the walking character counts: the bus's own body sits inside its door's volume.
void PlayerSitInCar::onTriggerEnter(physics::Collider& other) {
  if (!IsWalker(other)) return;
  SetShown(enterCarButton, true);
  engine::log("here");
}

void PlayerSitInCar::onTriggerStay(physics::Collider& other) {
  // Repeated while he stands there, so the button returns if something hid it, as boarding does,
  // without his having to walk out and in again.
  if (IsWalker(other)) SetShown(enterCarButton, true);
}

void PlayerSitInCar::onTriggerLeave(physics::Collider& other) {
  if (IsWalker(other)) SetShown(enterCarButton, false);
}

void PlayerSitInCar::EnterButtonClicked() {
  // Every bus carries a door; the button reaches them all, and the bus in play answers.
  if (!object().shownInScene()) return;
  // Boarding sets the route back to Boarded even after a drop-off, so he must get out at the right
  // place again.
  if (auto* route = engine::findObjectOfType<PassengerRoute>()) route->Boarded();
  ExitCarScript* exit = engine::findObjectOfType<ExitCarScript>();
  if (exit) SetShown(exit->speedmeter, true);
  // A chosen slot uses its own camera target; without a slot the camera follows the driven bus
  // itself. Both aim by velocity, unlike on foot.
  if (auto* com = SlotEntry(SelectedBusSlot(), carCom1, carCom2, carCom3, carCom4))
    FollowWith(com->get(), true);
  else if (engine::SceneObject* bus = DrivenBus())
    FollowWith(bus, true);
  ShowDrivingControls();
  SetShown(joystick, false);
  SetShown(player, false);
  SetShown(enterCarButton, false);
  SetShown(exitButton, true);
  // Released last, when camera and controls already belong to the bus. Without an ExitCarScript in
  // the scene no body is touched.
  if (exit) exit->CarKinematicFalse();
}

void PlayerSitInCar::describe() {
  engine::describeType<PlayerSitInCar>("PlayerSitInCar")
      .field("carCom1", &PlayerSitInCar::carCom1)
      .field("carCom2", &PlayerSitInCar::carCom2)
      .field("carCom3", &PlayerSitInCar::carCom3)
      .field("carCom4", &PlayerSitInCar::carCom4)
      .field("player", &PlayerSitInCar::player)
      .field("enterCarButton", &PlayerSitInCar::enterCarButton)
      .field("joystick", &PlayerSitInCar::joystick)
      .field("exitButton", &PlayerSitInCar::exitButton)
      .op("EnterButtonClicked", &PlayerSitInCar::EnterButtonClicked);
}

}  // namespace game
