/*
 * Describes the five stunt behaviours to the type registry; RegisterObjectiveBehaviours starts
 * with the same five calls, so keep both in step.
 */
#include "app/type_groups.h"
#include "level/objectives/check_point_script.h"
#include "level/objectives/fuel_script.h"
#include "level/objectives/get_points.h"
#include "level/objectives/stunt_fail_script.h"
#include "level/objectives/stunt_final_position.h"

namespace game {

void RegisterStuntTypes() {
  GetPoints::describe();
  FuelScript::describe();
  CheckPointScript::describe();
  StuntFailScript::describe();
  StuntFinalPosition::describe();
}

}  // namespace game
