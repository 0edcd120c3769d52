/*
 * Describes the ten boarding, exit, parking, traffic and camera behaviours to the engine's type
 * registry. RegisterObjectiveBehaviours makes the same ten calls in the same order after the stunt
 * types, so a behaviour added here must be added there to keep the lists matching.
 */
#include "app/type_groups.h"
#include "level/objectives/animations_script.h"
#include "level/objectives/camera_angle_script.h"
#include "level/objectives/challan_position_script.h"
#include "level/objectives/collision_detection.h"
#include "level/objectives/enable_traffic_colliders.h"
#include "level/objectives/exit_car_script.h"
#include "level/objectives/hotelfinallparking.h"
#include "level/objectives/off_round_angle.h"
#include "level/objectives/on_foot_start.h"
#include "level/objectives/player_sit_in_car.h"

namespace game {

void RegisterPassengerTypes() {
  PlayerSitInCar::describe();
  ExitCarScript::describe();
  Hotelfinallparking::describe();
  ChallanPositionScript::describe();
  CameraAngleScript::describe();
  OffRoundAngle::describe();
  AnimationsScript::describe();
  EnableTrafficColliders::describe();
  CollisionDetection::describe();
  OnFootStart::describe();
}

}  // namespace game
