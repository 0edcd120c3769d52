/*
 * Picks the player's bus from the stored number, turns input off on all buses and on again for the
 * chosen one, then makes it the manager's player vehicle and the camera's target.
 */
#include "level/player_bus.h"

#include <string>

#include "game_state/settings_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/settings_store.h"
#include "platform/vehicle/follow_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace game {

engine::SceneObject* SelectPlayerBus() {
  engine::SceneObject* cars = engine::findWithTag("Cars");
  // With at least one child, the fallback to bus 1 below has a bus to find.
  if (!cars || cars->childCount() == 0) return nullptr;
  int n = engine::settings().getInt(keys::SelectedBus, keys::kDefaultSelectedBus);
  const int count = static_cast<int>(cars->childCount());
  // With four buses, a stored 3 gives child 2, while 0 or 7 becomes 1 and gives child 0. The
  // stored number is not rewritten.
  if (n < 1 || n > count) {
    engine::log("SelectedBus " + std::to_string(n) + " has no bus; driving bus 1");
    n = 1;
  }
  for (std::size_t i = 0; i < cars->childCount(); ++i)
    if (auto* v = cars->child(i)->getComponentInChildren<vehicle::VehicleController>(true))
      v->setInputEnabled(false);

  engine::SceneObject* bus = cars->child(static_cast<std::size_t>(n - 1));
  bus->setShown(true);
  if (auto* v = bus->getComponentInChildren<vehicle::VehicleController>(true)) {
    if (vehicle::VehicleManager* manager = vehicle::VehicleManager::current())
      manager->setPlayerVehicle(v);
    v->setInputEnabled(true);
  }
  // Set even if the bus has no vehicle controller.
  if (vehicle::FollowCamera* cam = vehicle::FollowCamera::main()) cam->target = bus;
  return bus;
}

}  // namespace game
