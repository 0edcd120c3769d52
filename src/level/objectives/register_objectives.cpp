/*
 * Gathers the describe calls of the level objectives in one function, so that a single call makes
 * their fields and ops known to the type registry.
 */
#include "level/objectives/register_objectives.h"

#include "level/objectives/animations_script.h"
#include "level/objectives/camera_height_zone.h"
#include "level/objectives/challan_position_script.h"
#include "level/objectives/check_point_script.h"
#include "level/objectives/collision_detection.h"
#include "level/objectives/enable_traffic_colliders.h"
#include "level/objectives/exit_car_script.h"
#include "level/objectives/fuel_script.h"
#include "level/objectives/get_points.h"
#include "level/objectives/hotelfinallparking.h"
#include "level/objectives/on_foot_start.h"
#include "level/objectives/passenger_route.h"
#include "level/objectives/player_sit_in_car.h"
#include "level/objectives/stunt_fail_script.h"
#include "level/objectives/stunt_final_position.h"

namespace game {

// A new objective behaviour needs its own line here, because its fields and ops are listed nowhere
// but in its describe.
void RegisterObjectiveBehaviours() {
  GetPoints::describe();
  FuelScript::describe();
  CheckPointScript::describe();
  StuntFailScript::describe();
  StuntFinalPosition::describe();
  PlayerSitInCar::describe();
  ExitCarScript::describe();
  Hotelfinallparking::describe();
  ChallanPositionScript::describe();
  // The camera height zones share one function for their descriptions, so a further zone class
  // belongs there instead of in this list.
  DescribeCameraHeightZones();
  AnimationsScript::describe();
  EnableTrafficColliders::describe();
  CollisionDetection::describe();
  OnFootStart::describe();
  PassengerRoute::describe();
}

}  // namespace game
