#pragma once
// The four per-bus slots of the passenger and parking levels: "SelectedBus" 1..4 picks a slot;
// any other number (the shop sells a bus 5) picks none and the slot's steps are skipped.
#include <array>

namespace engine {
class SceneObject;
}

namespace game {

int SelectedBusSlot();  // 1..4, or 0 for no slot

// The bus being driven (shown, tagged "sitcar"), for a bus with no slot: without it a player
// who bought bus 5 could board but never get out where the level goes on. Null when none.
engine::SceneObject* DrivenBus();

// The entry of slot 1..4 among four, or null for no slot.
template <class T>
T* SlotEntry(int slot, T& s1, T& s2, T& s3, T& s4) {
  std::array<T*, 4> all{&s1, &s2, &s3, &s4};
  return slot >= 1 && slot <= 4 ? all[static_cast<std::size_t>(slot - 1)] : nullptr;
}

}  // namespace game
