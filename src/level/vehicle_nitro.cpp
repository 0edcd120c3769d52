/*
 * Gives the bus a nitro boost: a forward push, flames, a higher speed limit and a wider view, paid
 * for from a draining bar. A button or a nitro trigger sets NitroClicked, the switch the other
 * methods follow. onFrame drains the bar and ends the boost when it is empty, while onPhysicsStep
 * pushes the body and moves the field of view. isNitro records that a push took place and holds
 * the view wide.
 */
#include "level/vehicle_nitro.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>

#include "game_state/tags.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"
#include "platform/physics/collider.h"
#include "platform/vehicle/vehicle_controller.h"

namespace game {
namespace {

// Shown objects only, as a lookup by name finds them.
engine::SceneObject* FindShownBelow(engine::SceneObject& o, std::string_view name) {
  // A hidden object closes its whole branch to the search. Otherwise the object itself is tried
  // before its children, depth first, and the first match wins.
  if (!o.shownInScene() || o.destroyPending()) return nullptr;
  if (o.name() == name) return &o;
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (engine::SceneObject* f = FindShownBelow(*o.child(i), name)) return f;
  return nullptr;
}

}  // namespace

void VehicleNitro::onCreated() {
  if (engine::SceneObject* cam = engine::find("Main Camera"))
    MainCameraController = cam->getComponent<vehicle::FollowCamera>();
  // This bus's own afterburners first: with several buses in a level, a lookup over the whole
  // scene could light another bus's flames.
  auto burner = [this](std::string_view name) {
    engine::SceneObject* own = FindShownBelow(object(), name);
    return own ? own : engine::find(name);
  };
  // The handles are taken here because onStart hides the flames, and FindShownBelow would then
  // pass them over.
  Car1AfterBurner1 = burner("Afterburner1");
  Car1AfterBurner2 = burner("Afterburner2");
}

void VehicleNitro::onEnabled() {
  m_rigidbody = object().getComponent<physics::RigidBody>();
}

void VehicleNitro::onStart() {
  if (mode != Acceleration && mode != Impulse) {
    engine::log("VehicleNitro on " + object().path() + ": mode " + std::to_string(mode) +
                " is not a mode (0 Acceleration, 1 Impulse); using Acceleration");
    mode = Acceleration;
  }
  // The bus starts unboosted, with flames and speed limit brought into line with the cleared
  // switch.
  isnitrofinish = true;
  NitroClicked = false;
  ShowAfterburners(false);
  SetSpeedLimit(false);
}

void VehicleNitro::NitroButtonClickedDown1() {
  NitroClicked = true;
  nitrobarimage = true;
  ShowAfterburners(true);
  SetSpeedLimit(true);
}

void VehicleNitro::NitroButtonClickedUp1() {
  NitroClicked = false;
  nitrobarimage = false;
  ShowAfterburners(false);
  SetSpeedLimit(false);
}

void VehicleNitro::onFrame() {
  // Ending the boost clears NitroClicked, so the same frame goes on to refill the bar to 1 at
  // once, not gradually.
  if (barFill() == 0.f) NitroButtonClickedUp1();
  if (NitroClicked)
    setBarFill(barFill() - kDrainPerSecond * engine::Time::delta());
  else
    setBarFill(1.f);
}

void VehicleNitro::onPhysicsStep() {
  const float dt = engine::Time::delta();
  engine::Camera* cam = engine::Camera::main();
  if (mode == Acceleration) {
    physics::RigidBody* body = m_rigidbody.get();
    // The limit is on total speed, not forward speed alone. At or above it the push pauses but
    // isNitro stays as it was, so the view does not narrow while nitro is still on.
    if (NitroClicked && body && glm::length(body->velocity()) < maxVelocity) {
      isNitro = true;
      body->addForce(object().transform().forward() * value, physics::ForceMode::Acceleration);
      if (cam) {
        if (cam->fieldOfView < EndLook) cam->fieldOfView += kWidenPerSecond * dt;
        // A step can overshoot EndLook, so the view is cut back to it.
        if (cam->fieldOfView > EndLook) cam->fieldOfView = EndLook;
      }
    }
    if (!NitroClicked) isNitro = false;
  }
  if (cam) {
    // Once isNitro is cleared the view narrows step by step, and the next line stops it at
    // startLook.
    if (cam->fieldOfView > startLook && !isNitro) cam->fieldOfView -= kNarrowPerSecond * dt;
    if (cam->fieldOfView < startLook && !isNitro) cam->fieldOfView = startLook;
  }
}

// Touching a nitro trigger works like pressing the button. Leaving it does not end the boost,
// which lasts until the bar is empty or the button is released.
void VehicleNitro::onTriggerEnter(physics::Collider& other) {
  if (other.object().compareTag(tags::nitro)) NitroButtonClickedDown1();
}

void VehicleNitro::onTriggerLeave(physics::Collider& other) {
  if (other.object().compareTag(tags::nitro)) nitrobarimage = false;
}

// Without a bar picture the fill is kept in ownFill_, so the boost still runs out.
float VehicleNitro::barFill() const {
  const ui::Image* bar = nitrobar.get();
  return bar ? bar->fillAmount() : ownFill_;
}

void VehicleNitro::setBarFill(float fill) {
  // The clamp makes the last drain land on exactly 0, which onFrame tests for: 0.01 less 0.02 is
  // stored as 0.
  ownFill_ = std::clamp(fill, 0.f, 1.f);
  if (ui::Image* bar = nitrobar.get()) bar->setFillAmount(fill);
}

void VehicleNitro::ShowAfterburners(bool shown) {
  if (engine::SceneObject* a = Car1AfterBurner1.get()) a->setShown(shown);
  if (engine::SceneObject* b = Car1AfterBurner2.get()) b->setShown(shown);
}

void VehicleNitro::SetSpeedLimit(bool boosting) {
  // The bus's own governor would brake the boost back to its top speed.
  auto* bus = object().getComponent<vehicle::VehicleController>();
  if (!bus) return;
  // The larger value is taken so a boost never lowers the limit: top speed 30 with maxVelocity 50
  // gives 50, top speed 60 stays 60. Any other call restores topSpeed.
  const bool pushes = boosting && mode == Acceleration;
  bus->setSpeedLimit(pushes ? std::max(bus->topSpeed, maxVelocity) : bus->topSpeed);
}

void VehicleNitro::describe() {
  engine::describeType<VehicleNitro>("VehicleNitro")
      .field("mode", &VehicleNitro::mode)
      .field("value", &VehicleNitro::value)
      .field("maxVelocity", &VehicleNitro::maxVelocity)
      .field("startLook", &VehicleNitro::startLook)
      .field("EndLook", &VehicleNitro::EndLook)
      .field("nitrobar", &VehicleNitro::nitrobar)
      .field("Nitrobutton1", &VehicleNitro::Nitrobutton1)
      .op("NitroButtonClickedDown1", &VehicleNitro::NitroButtonClickedDown1)
      .op("NitroButtonClickedUp1", &VehicleNitro::NitroButtonClickedUp1);
}

}  // namespace game
