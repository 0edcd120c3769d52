/*
 * On each physics step, passes control to the derived class's handOver() if a vehicle is found,
 * enabled and taking input.
 */
#include "platform/vehicle/vehicle_input_base.h"

#include "platform/engine/object.h"
#include "platform/vehicle/vehicle_controller.h"

namespace vehicle {

VehicleController* VehicleInputBase::vehicle() const {
  return object().getComponentInParent<VehicleController>();
}

void VehicleInputBase::onPhysicsStep() {
  VehicleController* v = vehicle();
  if (v && v->inputEnabled() && v->activeAndEnabled()) handOver(*v);
}

}  // namespace vehicle
