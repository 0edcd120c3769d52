/*
 * Forwards driving calls to the VehicleInput of the current player bus. It keeps neither bus nor
 * demand: each operation goes through Relay, which looks the bus up anew, so a change of bus needs
 * no rebinding.
 */
#include "level/vehicle_input_relay.h"

#include "game_state/scene_lookups.h"
#include "level/level_lookups.h"
#include "level/vehicle_input.h"
#include "platform/engine/type_registry.h"

namespace game {
namespace {

// With no bus found the call is dropped, not kept for later. The lambda runs before Relay returns,
// so capturing value by reference is sound.
template <class F>
void Relay(F&& call) {
  if (VehicleInput* in = FindPlayerVehicleInput()) call(*in);
}

}  // namespace

void VehicleInputRelay::SetRaceInput(float value) {
  Relay([&](VehicleInput& in) { in.SetRaceInput(value); });
}
void VehicleInputRelay::brakedown() {
  Relay([](VehicleInput& in) { in.brakedown(); });
}
void VehicleInputRelay::brakeup() {
  Relay([](VehicleInput& in) { in.brakeup(); });
}
void VehicleInputRelay::SetSteerInput(float value) {
  Relay([&](VehicleInput& in) { in.SetSteerInput(value); });
}
void VehicleInputRelay::SetTilt() {
  Relay([](VehicleInput& in) { in.SetTilt(); });
}
void VehicleInputRelay::DriftButtonClicked() {
  Relay([](VehicleInput& in) { in.DriftButtonClicked(); });
}
void VehicleInputRelay::ResetCar() {
  Relay([](VehicleInput& in) { in.ResetCar(); });
}

// SteeringWheel sends its message under the name "SetSteerInput", so that name must stay the same
// in both places.
void VehicleInputRelay::describe() {
  engine::describeType<VehicleInputRelay>("VehicleInputRelay")
      .op("SetRaceInput", &VehicleInputRelay::SetRaceInput)
      .op("brakedown", &VehicleInputRelay::brakedown)
      .op("brakeup", &VehicleInputRelay::brakeup)
      .op("SetSteerInput", &VehicleInputRelay::SetSteerInput)
      .op("SetTilt", &VehicleInputRelay::SetTilt)
      .op("DriftButtonClicked", &VehicleInputRelay::DriftButtonClicked)
      .op("ResetCar", &VehicleInputRelay::ResetCar);
}

}  // namespace game
