// The levels' place in the game's build list: what the result screens' next button and the
// level selection open by index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_state/scene_names.h"
#include "support/build_list.h"

namespace {

bool LooksLikeALevel(const std::string& name) {
  return name.size() > 5 && name.starts_with("Level") &&
         name.find_first_not_of("0123456789", 5) == std::string::npos;
}

TEST(LevelBuildList, ListsEveryLevelOnceInNumberOrder) {
  std::vector<std::string> levels;
  for (const std::string& name : testing_support::GameBuildList())
    if (LooksLikeALevel(name)) levels.push_back(name);
  std::vector<std::string> expected;
  for (int n = 1; n <= game::scenes::kLevelCount; ++n)
    expected.push_back(game::scenes::levelScene(n));
  EXPECT_EQ(levels, expected);
}

}  // namespace
