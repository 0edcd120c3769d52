/*
 * Registers the menu behaviours with the type registry by calling their describe functions in
 * turn; it creates no object. A describe function gives the type's name and, where it has them,
 * the fields and operations reachable by name, so a new menu behaviour needs its own call here.
 * Splash and Intro share one header.
 */
#include "menus/register_menus.h"

#include "menus/bus_rotation.h"
#include "menus/bus_selection_script_new.h"
#include "menus/car_pointer_script.h"
#include "menus/environment_handler.h"
#include "menus/level_selection_script.h"
#include "menus/level_selection_script_scroll.h"
#include "menus/main_menu_animation_script.h"
#include "menus/main_menu_script_new.h"
#include "menus/menu_music.h"
#include "menus/mode_selection_script.h"
#include "menus/mouse_orbit_script.h"
#include "menus/scene_button.h"
#include "menus/splash.h"

namespace game {

void RegisterMenuBehaviours() {
  Splash::describe();
  Intro::describe();
  SceneButton::describe();
  MainMenuScriptNew::describe();
  MainMenuAnimationScript::describe();
  LevelSelectionScript::describe();
  LevelSelectionScriptScroll::describe();
  ModeSelectionScript::describe();
  EnvironmentHandler::describe();
  BusSelectionScriptNew::describe();
  MouseOrbitScript::describe();
  BusRotation::describe();
  CarPointerScript::describe();
  MenuMusic::describe();
}

}  // namespace game
