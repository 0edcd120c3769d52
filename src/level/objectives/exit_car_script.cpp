/*
 * Takes the player out of the bus and back to the walking character, then runs the dance offer
 * that ends the level. ExitCarClicked switches the HUD, camera and controls, freezes the buses,
 * places the character and last tells PassengerRoute, whose verdict later decides whether
 * OkButtonclicked does anything. From there each step schedules the next with invoke: the dialog,
 * the dance after a yes, and Gamecomplete after either answer. References are tested before use,
 * so a scene may leave some of them unset.
 */
#include "level/objectives/exit_car_script.h"

#include "game_state/scene_lookups.h"
#include "level/objectives/bus_slots.h"
#include "level/objectives/challan_position_script.h"
#include "level/objectives/passenger_route.h"
#include "level/objectives/passenger_steps.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/type_registry.h"
#include "platform/physics/rigid_body.h"

namespace game {
namespace {

// Off the figure and onto the scene root where it stands: same world pose, still shown.
void DetachKeepingPose(engine::SceneObject& o) {
  // World position and rotation must be read before setParent, while the parents still contribute
  // to them; afterwards they are written back against the scene root.
  const glm::vec3 position = o.transform().position();
  const glm::quat rotation = o.transform().rotation();
  glm::vec3 scale = o.transform().localScale;
  // The local scales up the chain are multiplied together, since without parents the local scale
  // has to carry the whole size. For example, a scale of 2 under parents of 0.5 and 3 becomes 3.
  for (engine::SceneObject* p = o.parent(); p; p = p->parent()) scale *= p->transform().localScale;
  o.setParent(nullptr);
  o.transform().localScale = scale;
  o.transform().setPosition(position);
  o.transform().setRotation(rotation);
}

}  // namespace

// Counterpart of PlayerSitInCar::EnterButtonClicked: what that shows for driving is hidden here,
// and the other way round.
void ExitCarScript::ExitCarClicked() {
  SetShown(speedmeter, false);
  engine::log("Exit Car button Clicked");
  SetShown(player, true);
  SetShown(joystick, true);
  SetShown(exitCarButton, false);
  // The walking character is followed without the velocity aim that the bus uses; an unset
  // playerCom leaves the camera on its present target.
  FollowWith(playerCom.get(), false);
  HideDrivingControls();
  SetAllKinematic(true);
  // SlotEntry gives null when no slot applies, which selects the branch below. A slot whose exit
  // point is unset does not fall through to that branch: the character then appears where he was
  // last standing.
  if (auto* pos = SlotEntry(SelectedBusSlot(), playerPos1, playerPos2, playerPos3, playerPos4)) {
    if (engine::SceneObject* at = pos->get(); at && player)
      player->transform().setPosition(at->transform().position());
  } else if (engine::SceneObject* bus = DrivenBus()) {
    // No slot: the driver steps out at the bus's own exit point, and the bus stays put too.
    if (engine::SceneObject* at = bus->findChild("ExitPoint"); at && player)
      player->transform().setPosition(at->transform().position());
    // SetAllKinematic reaches just the four slot bodies, so a bus driven without a slot is frozen
    // here by itself.
    if (auto* body = bus->getComponent<physics::RigidBody>()) body->setKinematic(true);
  }
  // The route judges the drop-off by where the bus stands, not by where the character was just
  // placed.
  if (auto* route = engine::findObjectOfType<PassengerRoute>()) route->GotOut();
}

// Called when the driver boards. Undoes both freezes of ExitCarClicked: the four slot bodies, and
// with slot 0 the driven bus as well, which would otherwise stay kinematic and ignore the
// controls.
void ExitCarScript::CarKinematicFalse() {
  SetAllKinematic(false);
  if (SelectedBusSlot() == 0)
    if (engine::SceneObject* bus = DrivenBus())
      if (auto* body = bus->getComponent<physics::RigidBody>()) body->setKinematic(false);
}

// Unset slots are skipped, so a scene with fewer than four buses works too.
void ExitCarScript::SetAllKinematic(bool on) {
  for (auto* body : {&carKinematic1, &carKinematic2, &carKinematic3, &carKinematic4})
    if (physics::RigidBody* b = body->get()) b->setKinematic(on);
}

void ExitCarScript::OkButtonclicked() {
  // Until the passenger has been dropped off, the press does nothing at all: the traffic stop's
  // box stays open and no dance offer is scheduled. A scene without a PassengerRoute passes at
  // once.
  if (!PassengerStepsDone()) return;
  if (auto* stop = engine::findObjectOfType<ChallanPositionScript>()) stop->DialougeBoxFalse();
  if (audio::AudioSource* s = GPsound.get()) s->setEnabled(false);
  invoke("ShowDancingDialog", kDanceDialogDelay);
}

void ExitCarScript::ShowDancingDialog() {
  SetShown(DanceDialog, true);
}

void ExitCarScript::DanceDialogYesButtonClicked() {
  // The countdown to completion starts with the press, not with the dance. Completion comes at 18
  // s and the dance starts at 1 s, which leaves about 17 s of dancing; changing either delay
  // changes that length.
  InvokeGameCompleteAfterDance();
  SetShown(DanceDialog, false);
  invoke("StartDance", kDanceStartDelay);
}

void ExitCarScript::DanceDialogNoButtonClicked() {
  // Without a dance there is nothing to wait for, so the level completes 2 s after the press.
  InvokeGameCompleteWithoutDance();
  SetShown(DanceDialog, false);
}

void ExitCarScript::InvokeGameCompleteAfterDance() {
  invoke("Gamecomplete", kCompleteAfterDance);
}

void ExitCarScript::InvokeGameCompleteWithoutDance() {
  invoke("Gamecomplete", kCompleteWithoutDance);
}

// Swaps the figure for the police man on the same spot and leaves "Harry" in view beside him.
void ExitCarScript::StartDance() {
  if (audio::AudioSource* s = Dancesound.get()) {
    s->setEnabled(true);
    // A source that is already playing once enabled is left alone, so the music does not start
    // over.
    if (!s->isPlaying()) s->Play();
  }
  engine::SceneObject* figure = PlayerAnimator.get();
  // "Harry" must leave the figure before the figure is hidden at the end, or he would disappear
  // along with his parent.
  if (figure)
    if (engine::SceneObject* harry = figure->findChild("Harry")) DetachKeepingPose(*harry);
  if (engine::SceneObject* police = FakePoliceMan.get()) {
    police->setShown(true);
    if (figure) police->transform().setPosition(figure->transform().position());
  }
  if (figure) figure->setShown(false);
}

void ExitCarScript::Gamecomplete() {
  CompleteLevel();
}

void ExitCarScript::describe() {
  // The op names include the strings passed to invoke above, so rename a method in both places.
  engine::describeType<ExitCarScript>("ExitCarScript")
      .field("playerPos1", &ExitCarScript::playerPos1)
      .field("playerPos2", &ExitCarScript::playerPos2)
      .field("playerPos3", &ExitCarScript::playerPos3)
      .field("playerPos4", &ExitCarScript::playerPos4)
      .field("player", &ExitCarScript::player)
      .field("joystick", &ExitCarScript::joystick)
      .field("carKinematic1", &ExitCarScript::carKinematic1)
      .field("carKinematic2", &ExitCarScript::carKinematic2)
      .field("carKinematic3", &ExitCarScript::carKinematic3)
      .field("carKinematic4", &ExitCarScript::carKinematic4)
      .field("playerCom", &ExitCarScript::playerCom)
      .field("exitCarButton", &ExitCarScript::exitCarButton)
      .field("PlayerAnimator", &ExitCarScript::PlayerAnimator)
      .field("DancerAnimator", &ExitCarScript::DancerAnimator)
      .field("FakePoliceMan", &ExitCarScript::FakePoliceMan)
      .field("MyJoystick", &ExitCarScript::MyJoystick)
      .field("GPsound", &ExitCarScript::GPsound)
      .field("Dancesound", &ExitCarScript::Dancesound)
      .field("DanceDialog", &ExitCarScript::DanceDialog)
      .field("speedmeter", &ExitCarScript::speedmeter)
      .op("ExitCarClicked", &ExitCarScript::ExitCarClicked)
      .op("CarKinematicFalse", &ExitCarScript::CarKinematicFalse)
      .op("OkButtonclicked", &ExitCarScript::OkButtonclicked)
      .op("ShowDancingDialog", &ExitCarScript::ShowDancingDialog)
      .op("DanceDialogYesButtonClicked", &ExitCarScript::DanceDialogYesButtonClicked)
      .op("DanceDialogNoButtonClicked", &ExitCarScript::DanceDialogNoButtonClicked)
      .op("InvokeGameCompleteAfterDance", &ExitCarScript::InvokeGameCompleteAfterDance)
      .op("InvokeGameCompleteWithoutDance", &ExitCarScript::InvokeGameCompleteWithoutDance)
      .op("StartDance", &ExitCarScript::StartDance)
      .op("Gamecomplete", &ExitCarScript::Gamecomplete);
}

}  // namespace game
