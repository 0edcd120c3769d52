// The autopilot wins every level with every bus the shop sells, through the on-screen controls:
// one case per level and bus, so that ctest runs them side by side.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "game/level/level_fixture.h"
#include "game_state/settings_keys.h"
#include "support/with_autopilot.h"

using namespace testing_support;

namespace {

class EveryBus : public WithAutopilot<LevelFixture>,
                 public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(EveryBus, TheAutopilotWinsTheLevelWithoutAFall) {
  const auto [level, bus] = GetParam();
  openLevelWithBus(level, bus);
  ASSERT_TRUE(framesUntil([&] { return store.getInt(game::keys::UserCash, 0) > 0; }, 150 * 60))
      << "falls " << logCount("Respawning") << ", dry " << logCount("Out Of Fuel");
  EXPECT_EQ(store.getInt(game::keys::UserCash, 0), 500 * level) << "paid once";
  EXPECT_EQ(logCount("Respawning"), 0);
}

// Range leaves its end out: levels 1 to 15 with buses 1 to 5 make 75 cases.
INSTANTIATE_TEST_SUITE_P(Levels, EveryBus,
                         ::testing::Combine(::testing::Range(1, 16), ::testing::Range(1, 6)),
                         [](const auto& info) {
                           return "Level" + std::to_string(std::get<0>(info.param)) + "Bus" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
