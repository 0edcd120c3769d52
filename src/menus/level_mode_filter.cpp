/*
 * Fits the level screen to a game mode: shows the buttons of the offered levels, optionally closes
 * the gaps between them, and words the title from the resulting list of level numbers.
 */
#include "menus/level_mode_filter.h"

#include <string>

#include "game_state/level_kinds.h"
#include "platform/ui/widgets.h"

namespace game {
namespace {
constexpr int kLevels = 15;
}

std::vector<int> ShowLevelsOfMode(engine::SceneObject* levels,
                                  const std::vector<engine::Ref<engine::SceneObject>>& locks,
                                  int mode, bool pack) {
  std::vector<int> shown;
  if (!levels) return shown;
  std::vector<engine::SceneObject*> buttons(kLevels, nullptr);
  std::vector<glm::vec2> places;
  for (int n = 1; n <= kLevels; ++n) {
    engine::SceneObject* b = levels->findChild("Level" + std::to_string(n));
    buttons[std::size_t(n - 1)] = b;
    // Positions are copied before any button moves, since packing overwrites them.
    if (ui::UiRect* r = b ? b->getComponent<ui::UiRect>() : nullptr) places.push_back(r->position);
  }
  std::size_t next = 0;
  for (int n = 1; n <= kLevels; ++n) {
    engine::SceneObject* b = buttons[std::size_t(n - 1)];
    if (!b) continue;
    engine::SceneObject* lock =
        std::size_t(n - 1) < locks.size() ? locks[std::size_t(n - 1)].get() : nullptr;
    const bool offered = modeOffersLevel(mode, n);
    b->setShown(offered);
    ui::UiRect* r = b->getComponent<ui::UiRect>();
    if (!offered) {
      // Only locks of levels not offered are hidden; an offered level's lock keeps its state.
      if (lock) lock->setShown(false);
      continue;
    }
    shown.push_back(n);
    if (!pack || !r || next >= places.size()) continue;
    // If 6 is the first offered level, its button takes Level1's place, and its lock shifts by the
    // same amount to stay over it.
    const glm::vec2 move = places[next++] - r->position;
    r->position += move;
    if (ui::UiRect* l = lock ? lock->getComponent<ui::UiRect>() : nullptr) l->position += move;
  }
  return shown;
}

std::string LevelTitleForMode(int mode, const std::vector<int>& shown, int open) {
  if (mode == 2 || mode == 3) {
    const std::string name = mode == 2 ? "TIME TRIAL" : "ARCADE";
    // The list ascends, so its front is the mode's lowest level: front 6 with 5 open gives "OPENS
    // AFTER LEVEL 5".
    if (!shown.empty() && shown.front() > open)
      return name + " OPENS AFTER LEVEL " + std::to_string(shown.front() - 1);
    return name + " LEVELS";
  }
  return "SELECT LEVEL";
}

}  // namespace game
