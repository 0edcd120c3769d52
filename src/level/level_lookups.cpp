#include "level/level_lookups.h"

#include "level/vehicle_input.h"
#include "platform/engine/engine.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace game {
namespace {

VehicleInput* LookUpPlayerVehicleInput() {
  if (vehicle::VehicleManager* manager = vehicle::VehicleManager::current())
    if (vehicle::VehicleController* v = manager->playerVehicle())
      if (VehicleInput* in = v->object().getComponent<VehicleInput>())
        if (v->object().shownInScene()) return in;
  return engine::findObjectOfType<VehicleInput>();
}

}  // namespace

VehicleInput* FindPlayerVehicleInput() {
  // The HUD asks on every press: keep the answer while that bus is still the one driven.
  static engine::Ref<VehicleInput> cached;
  if (VehicleInput* in = cached.get()) {
    vehicle::VehicleController* v = in->vehicle();
    if (in->object().shownInScene() && (!v || v->inputEnabled())) return in;
  }
  VehicleInput* in = LookUpPlayerVehicleInput();
  cached = in;
  return in;
}

}  // namespace game
