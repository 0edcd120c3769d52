/*
 * Makes the component classes known to the engine by calling their registration functions: the
 * platform's groups first, then the game's classes. Some classes are described directly and others
 * through a group function, such as RegisterAdsScreenTypes for the ads test panel. A new component
 * must be reached by one of these two ways before a scene file can name it.
 */
#include "app/game_types.h"

#include "ads/ads_plugin_script.h"
#include "app/scene_button.h"
#include "app/splash.h"
#include "app/type_groups.h"
#include "autopilot/waypoint.h"
#include "level/flame_animation.h"
#include "level/game_complete_script.h"
#include "level/game_fail_script.h"
#include "level/gameplay_script.h"
#include "level/level_manager_script.h"
#include "level/objective_dialog_script.h"
#include "level/pause_menu_script.h"
#include "level/speed_meter.h"
#include "level/steering_wheel.h"
#include "level/vehicle_input.h"
#include "level/vehicle_input_relay.h"
#include "platform/audio/audio.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_types.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/vehicle_types.h"
#include "settings/settings_panel_script.h"

namespace game {

void RegisterGameTypes() {
  ui::registerTypes();
  physics::registerTypes();
  vehicle::registerTypes();
  audio::registerTypes();
  render::registerTypes();
  autopilot::Waypoint::describe();
  // The ads service is described here on its own, because the ads group function further down
  // covers just the test panel.
  AdsPluginScript::describe();
  Splash::describe();
  Intro::describe();
  SceneButton::describe();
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
  RegisterStuntTypes();
  RegisterClockNitroTypes();
  RegisterMenuTypes();
  RegisterShopTypes();
  RegisterAdsScreenTypes();
  RegisterPassengerTypes();
  RegisterFxTypes();
  RegisterSettingsTypes();
}

}  // namespace game
