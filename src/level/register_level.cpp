/*
 * Registers the level's sixteen behaviours with the engine through each class's static describe(),
 * which, as in TimeLord, ties a type name to the fields and operations reachable by name. No
 * behaviour object is created here.
 */
#include "level/register_level.h"

#include "level/bus_sounds.h"
#include "level/flame_animation.h"
#include "level/game_complete_script.h"
#include "level/game_fail_script.h"
#include "level/gameplay_script.h"
#include "level/horn_button.h"
#include "level/level_manager_script.h"
#include "level/objective_dialog_script.h"
#include "level/pause_menu_script.h"
#include "level/speed_meter.h"
#include "level/steering_wheel.h"
#include "level/time_lord.h"
#include "level/time_trial_script.h"
#include "level/vehicle_input.h"
#include "level/vehicle_input_relay.h"
#include "level/vehicle_nitro.h"

namespace game {

// The list is explicit: a new level behaviour needs its include and its own call here, or this
// function leaves it undescribed.
void RegisterLevelBehaviours() {
  VehicleInput::describe();
  VehicleInputRelay::describe();
  SteeringWheel::describe();
  GameplayScript::describe();
  ObjectiveDialogScript::describe();
  SpeedMeter::describe();
  FlameAnimation::describe();
  LevelManagerScript::describe();
  GameCompleteScript::describe();
  GameFailScript::describe();
  PauseMenuScript::describe();
  TimeTrialScript::describe();
  VehicleNitro::describe();
  BusSounds::describe();
  HornButton::describe();
  TimeLord::describe();
}

}  // namespace game
