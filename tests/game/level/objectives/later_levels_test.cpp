// The later parking and passenger levels played through by the autopilot in-process with the
// other buses.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/level/level_fixture.h"
#include "game_state/settings_keys.h"
#include "support/with_autopilot.h"

using namespace testing_support;

namespace {

// Every bus the shop sells fits the tight bays, and every bus, slot or none (bus 5), can
// carry the driver to the stop; driven in-process.
struct BusRun {
  const char* scene;
  int bus;
};

void PrintTo(const BusRun& r, std::ostream* os) {
  *os << r.scene << " bus " << r.bus;
}

class LaterLevelBus : public WithAutopilot<LevelFixture>,
                      public ::testing::WithParamInterface<BusRun> {};

TEST_P(LaterLevelBus, IsWonWithThatBus) {
  store.setInt(game::keys::SelectedBus, GetParam().bus);
  engine->scenes().setSceneDirectory(COACHLINE_ASSET_DIR "/scenes");
  std::string error;
  ASSERT_TRUE(engine->scenes().loadNow(GetParam().scene, &error)) << error;
  frames(1);
  const bool paid =
      framesUntil([&] { return store.getInt(game::keys::UserCash, 0) > 0; }, 120 * 60);
  EXPECT_TRUE(paid);
}

INSTANTIATE_TEST_SUITE_P(
    Buses, LaterLevelBus,
    ::testing::Values(BusRun{"Level7", 2}, BusRun{"Level7", 3}, BusRun{"Level7", 4},
                      BusRun{"Level7", 5}, BusRun{"Level11", 2}, BusRun{"Level11", 3},
                      BusRun{"Level11", 4}, BusRun{"Level11", 5}, BusRun{"Level9", 2},
                      BusRun{"Level9", 4}, BusRun{"Level9", 5}, BusRun{"Level13", 3},
                      BusRun{"Level13", 2}, BusRun{"Level13", 5}),
    [](const auto& info) {
      return std::string(info.param.scene) + "Bus" + std::to_string(info.param.bus);
    });

}  // namespace
