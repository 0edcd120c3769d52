/*
 * Collects the lock markers of a level screen and shows or hides them by the stored level total.
 * The caller keeps the list from FindLevelLocks and passes it to ShowLevelLocks, which returns the
 * total as stored, not clamped.
 */
#include "menus/level_locks.h"

#include <algorithm>
#include <string>

#include "game_state/scene_lookups.h"
#include "game_state/settings_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/settings_store.h"

namespace game {

std::vector<engine::Ref<engine::SceneObject>> FindLevelLocks(const char* owner) {
  std::vector<engine::Ref<engine::SceneObject>> locks(kLockedLevelSlots);
  engine::SceneObject* holder = engine::find("Locks");
  const std::size_t found = holder ? holder->childCount() : 0;
  if (found < static_cast<std::size_t>(kLockedLevelSlots))
    engine::log(std::string(owner) + ": \"Locks\" holds " + std::to_string(found) +
                " markers, not 15; the missing levels show no lock");
  for (int i = 0; i < kLockedLevelSlots && holder; ++i) locks[std::size_t(i)] = holder->child(i);
  return locks;
}

int ShowLevelLocks(const std::vector<engine::Ref<engine::SceneObject>>& locks) {
  const int total = engine::settings().getInt(keys::totalLevels, keys::kDefaultTotalLevels);
  for (const auto& lock : locks) SetShown(lock, true);
  // With 15 markers, a total of 7 hides indexes 0 to 6, 20 hides all 15, and a negative total
  // hides none.
  const int open = std::clamp(total, 0, std::min<int>(kLockedLevelSlots, int(locks.size())));
  for (int i = 0; i < open; ++i) SetShown(locks[std::size_t(i)], false);
  return total;
}

}  // namespace game
