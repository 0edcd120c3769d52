#pragma once
// The level selection for the stored game mode: the levels the mode offers stay, the others are
// hidden with their lock markers. On a grid (`pack`) the offered ones take its first places in
// level order; on the map they keep their place on the road.
#include <string>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/engine/object.h"

namespace game {

// `levels` holds the buttons "Level1".."Level15"; `locks[i]` is the marker of level i + 1 and
// moves with its button. Returns the levels shown. Which levels are unlocked is left as it is.
std::vector<int> ShowLevelsOfMode(engine::SceneObject* levels,
                                  const std::vector<engine::Ref<engine::SceneObject>>& locks,
                                  int mode, bool pack);

// The screen's title for the mode ("SELECT LEVEL" in free mode), so a filtered grid says why;
// when none of the `shown` levels is open yet (levels 1..`open` are), it names the level to win
// first, so a new player in Time Trial is not left before four locks with no word.
std::string LevelTitleForMode(int mode, const std::vector<int>& shown, int open);

}  // namespace game
