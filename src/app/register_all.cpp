/*
 * Registers the platform's component types, then the game's behaviours through one function per
 * folder, with the autopilot's waypoint described directly. A new behaviour belongs in its
 * folder's function; only a new folder needs another call here.
 */
#include "app/register_all.h"

#include "ads/register_ads.h"
#include "autopilot/waypoint.h"
#include "fx/register_fx.h"
#include "level/objectives/register_objectives.h"
#include "level/register_level.h"
#include "menus/register_menus.h"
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
  RegisterAdsBehaviours();
  RegisterLevelBehaviours();
  RegisterObjectiveBehaviours();
  RegisterMenuBehaviours();
  RegisterFxBehaviours();
  RegisterSettingsTypes();
}

}  // namespace game
