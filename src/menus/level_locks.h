#pragma once
// The lock markers of the level screens: child i of the scene object "Locks" lies over the
// button of level i + 1 and blocks it while that level is locked.
#include <vector>

#include "platform/engine/handle.h"
#include "platform/engine/object.h"

namespace game {

inline constexpr int kLockedLevelSlots = 15;

// The 15 markers of the scene's "Locks" (a slot stays empty, logged once by `owner`, when there
// are fewer).
std::vector<engine::Ref<engine::SceneObject>> FindLevelLocks(const char* owner);
// Levels 1..T ("totalLevels", at most 15) open, the rest locked; returns T.
int ShowLevelLocks(const std::vector<engine::Ref<engine::SceneObject>>& locks);

}  // namespace game
