// The time trials (the first, the city loop, the hills, the finale) won by the autopilot
// headless within their clocks, in-process with every bus and every control scheme.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>

#include "game/level/level_fixture.h"
#include "game_state/settings_keys.h"
#include "game_state/shared_values.h"
#include "level/time_trial_script.h"
#include "platform/engine/scene_manager.h"
#include "support/with_autopilot.h"

using namespace testing_support;

namespace {

// A trial's scene and what its drive must achieve. The number also sets the pay: level 12 must
// earn 500 * 12 = 6000.
struct Trial {
  const char* scene;
  int number;
  std::size_t gates;
  float leastClockLeft;  // seconds the clock keeps at its lowest, at the least
};

void PrintTo(const Trial& t, std::ostream* os) {
  *os << t.scene;
}

const Trial kTrials[] = {
    {"Level3", 3, 5, 5.f}, {"Level8", 8, 4, 4.f}, {"Level12", 12, 4, 4.f}, {"Level15", 15, 5, 4.f}};

// Level, bus 1..5, control scheme (2 buttons, 1 wheel, 3 tilt).
using Drive = std::tuple<Trial, int, int>;

// Runs 4 trials with 5 buses and 3 schemes, 60 drives in all.
class TrialDrive : public WithAutopilot<LevelFixture>,
                   public ::testing::WithParamInterface<Drive> {};

TEST_P(TrialDrive, EveryBusOnEverySchemeFinishesThroughEveryGateWithTimeInHand) {
  const auto& [trial, bus, scheme] = GetParam();
  store.setInt(game::keys::SelectedBus, bus);
  store.setInt(game::keys::Controls, scheme);
  store.setInt(game::keys::CurrentLevel, trial.number);
  // The trial is stored as the highest level reached, so winning it must raise this value by one.
  store.setInt(game::keys::totalLevels, trial.number);
  engine->scenes().setSceneDirectory(COACHLINE_ASSET_DIR "/scenes");
  std::string error;
  ASSERT_TRUE(engine->scenes().loadNow(trial.scene, &error)) << error;
  frames(1);
  engine::SceneObject* gates = engine->find("checkpoints");
  ASSERT_TRUE(gates);
  ASSERT_EQ(gates->childCount(), trial.gates);

  // The lowest reading over the whole drive is kept, not the last one, so a close call midway
  // counts too.
  float leastLeft = game::TimeTrialScriptShared::currenttime;
  // 99 means that the count has not been taken yet. It is above the gate count of every trial, and
  // if no finish is ever seen it fails the check for 0 below.
  std::size_t gatesLeftAtFinish = 99;
  bool finished = false;
  bool boosted = false;
  for (int frame = 0; frame < 150 * 60 && !finished; ++frame) {
    frames(1);
    // The clock is sampled only until the finish is reached. The gates are counted once, on the
    // first frame that sees the finish; passed gates have left the group by then, so a clean sweep
    // leaves none.
    if (!game::StuntFinalPositionShared::isOver)
      leastLeft = std::min(leastLeft, game::TimeTrialScriptShared::currenttime);
    else if (gatesLeftAtFinish == 99)
      gatesLeftAtFinish = gates->childCount();
    // An assertion here ends the test at once, so the message names the frame on which the drive
    // was lost.
    ASSERT_FALSE(shown("HUDCanvas/GameFailDialog")) << "lost at frame " << frame;
    ASSERT_FALSE(shown("HUDCanvas/OutOfFuelDialog")) << "out of fuel at frame " << frame;
    // The payment is the sign of completion, and it can come some frames after the finish itself.
    finished = store.getInt(game::keys::UserCash, 0) > 0;
    // Boosting may last only part of the drive, so one sighting is remembered.
    boosted = boosted || game::VehicleNitroShared::NitroClicked;
  }
  ASSERT_TRUE(finished) << "no completion within 150 s";
  EXPECT_EQ(logCount("final......"), 1);
  EXPECT_EQ(logCount("Respawning"), 0) << "it never left the track";
  EXPECT_EQ(gatesLeftAtFinish, 0u) << "every gate passed";
  EXPECT_GT(leastLeft, trial.leastClockLeft) << "the clock came too close";
  EXPECT_TRUE(boosted) << "over the boost pad";
  EXPECT_EQ(store.getInt(game::keys::UserCash, 0), 500 * trial.number);
  EXPECT_EQ(store.getInt(game::keys::totalLevels, 0), trial.number + 1);
  // Puts the margin into GoogleTest's report file, where it can be read for passing drives as
  // well.
  RecordProperty("least_clock_left", std::to_string(leastLeft));
}

// The end of Range is exclusive, so this gives buses 1 to 5. Names come out like Level8Bus2Wheel.
INSTANTIATE_TEST_SUITE_P(Levels, TrialDrive,
                         ::testing::Combine(::testing::ValuesIn(kTrials), ::testing::Range(1, 6),
                                            ::testing::Values(2, 1, 3)),
                         [](const auto& info) {
                           const int scheme = std::get<2>(info.param);
                           return std::string(std::get<0>(info.param).scene) + "Bus" +
                                  std::to_string(std::get<1>(info.param)) +
                                  (scheme == 1   ? "Wheel"
                                   : scheme == 3 ? "Tilt"
                                                 : "Buttons");
                         });

}  // namespace
