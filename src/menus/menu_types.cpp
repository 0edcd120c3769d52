/*
 * Announces the behaviours of the main menu and the level selection to the engine by calling each
 * one's static describe().
 */
#include "app/type_groups.h"
#include "menus/level_selection_script.h"
#include "menus/level_selection_script_scroll.h"
#include "menus/main_menu_animation_script.h"
#include "menus/main_menu_script_new.h"

namespace game {

void RegisterMenuTypes() {
  MainMenuScriptNew::describe();
  MainMenuAnimationScript::describe();
  LevelSelectionScript::describe();
  LevelSelectionScriptScroll::describe();
}

}  // namespace game
