/*
 * Describes three level behaviours to the engine's type registry in one call.
 */
#include "app/type_groups.h"
#include "level/time_lord.h"
#include "level/time_trial_script.h"
#include "level/vehicle_nitro.h"

namespace game {

void RegisterClockNitroTypes() {
  TimeTrialScript::describe();
  VehicleNitro::describe();
  TimeLord::describe();
}

}  // namespace game
