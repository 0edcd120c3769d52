/*
 * Builds the per-level settings keys, reads a star count and paints a row of star images.
 */
#include "game_state/level_stars.h"

#include <algorithm>

#include "platform/engine/object.h"
#include "platform/engine/settings_store.h"
#include "platform/ui/widgets.h"

namespace game {

std::string starsKey(int level) {
  return "stars." + std::to_string(level);
}
std::string bestKey(int level) {
  return "best." + std::to_string(level);
}

int storedStars(int level) {
  // Keeps a damaged value in range: 7 reads as 3, -1 as 0.
  return std::clamp(engine::settings().getInt(starsKey(level), 0), 0, 3);
}

void ShowStarRow(engine::SceneObject* row, int stars) {
  if (!row) return;
  // With stars = 2 the third image turns empty; a missing child or image is skipped.
  for (int i = 1; i <= 3; ++i)
    if (engine::SceneObject* s = row->findChild("Star" + std::to_string(i)))
      if (auto* image = s->getComponent<ui::Image>())
        image->picture = i <= stars ? "star" : "star_empty";
}

}  // namespace game
