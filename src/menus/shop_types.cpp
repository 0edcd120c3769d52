/*
 * Describes the bus selection, the orbit camera and the two other shop behaviours to the engine.
 */
#include "app/type_groups.h"
#include "menus/bus_rotation.h"
#include "menus/bus_selection_script_new.h"
#include "menus/car_pointer_script.h"
#include "menus/mouse_orbit_script.h"

namespace game {

void RegisterShopTypes() {
  BusSelectionScriptNew::describe();
  MouseOrbitScript::describe();
  BusRotation::describe();
  CarPointerScript::describe();
}

}  // namespace game
