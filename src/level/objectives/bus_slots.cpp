/*
 * Turns the stored bus selection into a slot number and finds the driven bus by its tag.
 */
#include "level/objectives/bus_slots.h"

#include "game_state/settings_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/settings_store.h"

namespace game {

int SelectedBusSlot() {
  const int n = engine::settings().getInt(keys::SelectedBus, keys::kDefaultSelectedBus);
  // A stored 5 gives 0, for which SlotEntry returns null.
  return n >= 1 && n <= 4 ? n : 0;
}

engine::SceneObject* DrivenBus() {
  return engine::Engine::current().findWithTag("sitcar");
}

}  // namespace game
