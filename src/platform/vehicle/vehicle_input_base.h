#pragma once
// The vehicle's input component: the game extends it with its own driving operations and hands
// the values to the vehicle on every physics step through handOver().
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace vehicle {

class VehicleController;

class VehicleInputBase : public engine::Behaviour {
 public:
  VehicleController* vehicle() const;  // on the same object or its nearest ancestor

 protected:
  // Called on every physics step before the world step, while the vehicle takes input.
  virtual void handOver(VehicleController& vehicle) = 0;
  void onPhysicsStep() override;
};

}  // namespace vehicle
