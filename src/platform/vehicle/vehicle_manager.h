#pragma once
// Enables one vehicle of a group as the player vehicle; the others take no input and are held
// braked (and may sleep).
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace vehicle {

class VehicleController;

class VehicleManager : public engine::Behaviour {
 public:
  std::vector<engine::Ref<VehicleController>> vehicles;  // the group; empty: all in the scene

  void setPlayerVehicle(VehicleController* v);  // switches every other vehicle off
  VehicleController* playerVehicle() const;
  static VehicleManager* current();

 private:
  engine::Ref<VehicleController> player_;
};

}  // namespace vehicle
