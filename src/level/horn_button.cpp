/*
 * Passes the press and release of the HUD horn to the BusSounds beside the player vehicle's input,
 * looked up anew on each call; with no such vehicle or component the call is skipped.
 */
#include "level/horn_button.h"

#include "level/bus_sounds.h"
#include "level/level_lookups.h"
#include "level/vehicle_input.h"
#include "platform/engine/object.h"
#include "platform/engine/type_registry.h"

namespace game {
namespace {

BusSounds* DrivenBusSounds() {
  VehicleInput* in = FindPlayerVehicleInput();
  return in ? in->object().getComponent<BusSounds>() : nullptr;
}

}  // namespace

void HornButton::HornDown() {
  held_ = true;
  if (BusSounds* s = DrivenBusSounds()) s->HornDown();
}

void HornButton::HornUp() {
  held_ = false;
  if (BusSounds* s = DrivenBusSounds()) s->HornUp();
}

void HornButton::onDisabled() {
  // HornUp clears held_, so being disabled again without a new press sends nothing.
  if (held_) HornUp();
}

void HornButton::describe() {
  engine::describeType<HornButton>("HornButton")
      .op("HornDown", &HornButton::HornDown)
      .op("HornUp", &HornButton::HornUp);
}

}  // namespace game
