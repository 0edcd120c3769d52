#pragma once
// The HUD's handle on whichever bus is being driven: the bus is chosen at level start, so the
// HUD's controls (and the steering wheel's "SetSteerInput" message) are bound to this behaviour,
// which passes each call on to the player bus's VehicleInput.
#include "platform/engine/component.h"

namespace game {

class VehicleInputRelay : public engine::Behaviour {
 public:
  void SetRaceInput(float value);
  void brakedown();
  void brakeup();
  void SetSteerInput(float value);
  void SetTilt();
  void DriftButtonClicked();
  void ResetCar();
  static void describe();
};

}  // namespace game
