#pragma once
// The stars a level was won with, as the level stores them and the level selection shows them:
// "stars.N" (best, 1..3, 0 never won) and "best.N" (fastest winning time, seconds).
#include <string>

namespace engine {
class SceneObject;
}

namespace game {

std::string starsKey(int level);
std::string bestKey(int level);
int storedStars(int level);  // 0..3
// Children "Star1".."Star3" of `row` show a full star up to `stars`, an empty one after.
void ShowStarRow(engine::SceneObject* row, int stars);

}  // namespace game
