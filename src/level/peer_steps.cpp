/*
 * Forwards single steps to the pickup, fall and nitro behaviours, looking each one up at the
 * moment of the call and skipping the step when the scene has none.
 */
#include "level/peer_steps.h"

#include "level/objectives/get_points.h"
#include "level/objectives/stunt_fail_script.h"
#include "level/vehicle_nitro.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace game::peers {

void SetFuelDraining(bool on) {
  if (GetPoints* points = GetPoints::instance) points->checkfuel = on;
}

void RunFallGameOver() {
  // Repeated calls start one sequence, since Gameovershow ignores those made while it is pending
  // or done.
  if (auto* fall = engine::findObjectOfType<StuntFailScript>()) fall->Gameovershow();
}
void NitroOn() {
  if (auto* nitro = engine::findObjectOfType<VehicleNitro>()) nitro->NitroButtonClickedDown1();
}
void NitroOff() {
  if (auto* nitro = engine::findObjectOfType<VehicleNitro>()) nitro->NitroButtonClickedUp1();
}

}  // namespace game::peers
