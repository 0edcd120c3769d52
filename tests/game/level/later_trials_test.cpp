// The later time trials (the city loop, the hills, the finale) won by the autopilot headless
// within their clocks: as the real binary plays them from a fresh store, and in-process with
// every bus and every control scheme.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "autopilot/autopilot.h"
#include "game/level/level_fixture.h"
#include "game_state/settings_keys.h"
#include "game_state/shared_values.h"
#include "level/time_trial_script.h"
#include "platform/engine/scene_manager.h"
#include "support/run_process.h"

using namespace testing_support;

namespace {

// One level with its number, its count of gates and the time limit for the process run, kept as
// text because it goes onto the command line.
struct Trial {
  const char* scene;
  int number;
  std::size_t gates;
  const char*
      seconds;  // the win comes some 10 s before; Level2 (next after a fresh store) needs far more
};

// gtest finds this by argument-dependent lookup, so it has to stay in Trial's namespace; failures
// then name the scene instead of dumping the struct's bytes.
void PrintTo(const Trial& t, std::ostream* os) {
  *os << t.scene;
}

// Both parameterised suites below draw on this table; seconds matters only to the process run,
// gates only to the in-process one.
const Trial kTrials[] = {
    {"Level8", 8, 4, "105"}, {"Level12", 12, 4, "115"}, {"Level15", 15, 5, "110"}};

class LaterTrialRun : public ::testing::TestWithParam<Trial> {};

TEST_P(LaterTrialRun, TheAutopilotBeatsTheClockAndIsPaidOnce) {
  const Trial& trial = GetParam();
  // A data directory of its own gives the run a fresh store and keeps it apart from other tests.
  const auto d = makeTempDir(std::string(trial.scene) + "-");
  const ProcessResult run = runGame({"--headless", "--autopilot", "--seconds", trial.seconds,
                                     "--scene", trial.scene, "--data-dir", d.string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto finish = run.out.find("final......\n");
  ASSERT_NE(finish, std::string::npos) << run.out;
  // Searching from one past the first hit finds a second finish if there is one; npos means there
  // is none.
  EXPECT_EQ(run.out.find("final......\n", finish + 1), std::string::npos) << "one finish";
  EXPECT_EQ(run.out.find("Respawning\n"), std::string::npos) << run.out;
  // A fresh store plays as level 1: one win pays 500 and opens level 2.
  const std::string settings = runGame({"--print-settings", "--data-dir", d.string()}).out;
  EXPECT_NE(settings.find("UserCash int 500\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("totalLevels int 2\n"), std::string::npos) << settings;
  std::filesystem::remove_all(d);
}

INSTANTIATE_TEST_SUITE_P(Levels, LaterTrialRun, ::testing::ValuesIn(kTrials),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST(LaterTrialBuildList, ListsEachTrialOnceAfterTheLevelBeforeIt) {
  std::ifstream in(COACHLINE_ASSET_DIR "/scenes/build.json");
  ASSERT_TRUE(in) << "no build list";
  const nlohmann::json doc = nlohmann::json::parse(in);
  std::vector<std::string> names;
  for (const auto& name : doc.at("scenes")) names.push_back(name.get<std::string>());
  for (const auto& [mine, before] :
       {std::pair{"Level8", "Level7"}, {"Level12", "Level11"}, {"Level15", "Level13"}}) {
    const auto at = std::find(names.begin(), names.end(), mine);
    ASSERT_NE(at, names.end()) << mine;
    EXPECT_EQ(std::count(names.begin(), names.end(), mine), 1) << mine;
    // If the earlier level is missing, find gives end(), which does not come before the trial's
    // place, so the check fails for that too.
    EXPECT_LT(std::find(names.begin(), names.end(), before), at) << before << " before " << mine;
  }
}

// Level, bus 1..5, control scheme (2 buttons, 1 wheel, 3 tilt).
using Drive = std::tuple<Trial, int, int>;

class LaterTrialDrive : public LevelFixture, public ::testing::WithParamInterface<Drive> {
 protected:
  LaterTrialDrive() { engine->addSubsystem(&bot); }
  ~LaterTrialDrive() override {
    engine->removeSubsystem(&bot);
    // The trial clock is static; it is zeroed so that a later test does not inherit what was left
    // on it.
    game::TimeTrialScriptShared::currenttime = 0.f;
  }
  autopilot::Autopilot bot;
};

TEST_P(LaterTrialDrive, EveryBusOnEverySchemeFinishesThroughEveryGateWithTimeInHand) {
  const auto& [trial, bus, scheme] = GetParam();
  store.setInt(game::keys::SelectedBus, bus);
  store.setInt(game::keys::Controls, scheme);
  store.setInt(game::keys::CurrentLevel, trial.number);
  store.setInt(game::keys::totalLevels, trial.number);
  engine->scenes().setSceneDirectory(COACHLINE_ASSET_DIR "/scenes");
  std::string error;
  ASSERT_TRUE(engine->scenes().loadNow(trial.scene, &error)) << error;
  frames(1);
  engine::SceneObject* gates = engine->find("checkpoints");
  ASSERT_TRUE(gates);
  ASSERT_EQ(gates->childCount(), trial.gates);

  float leastLeft = game::TimeTrialScriptShared::currenttime;
  // 99 means not yet recorded; it is above the gate counts in the table.
  std::size_t gatesLeftAtFinish = 99;
  bool finished = false;
  bool boosted = false;
  for (int frame = 0; frame < 150 * 60 && !finished; ++frame) {
    frames(1);
    // The clock is followed only until the finish. On the first frame with isOver set, the gates
    // still in the scene are counted once; passed gates leave the parent, so 0 means none was
    // missed.
    if (!game::StuntFinalPositionShared::isOver)
      leastLeft = std::min(leastLeft, game::TimeTrialScriptShared::currenttime);
    else if (gatesLeftAtFinish == 99)
      gatesLeftAtFinish = gates->childCount();
    ASSERT_FALSE(shown("HUDCanvas/GameFailDialog")) << "lost at frame " << frame;
    ASSERT_FALSE(shown("HUDCanvas/OutOfFuelDialog")) << "out of fuel at frame " << frame;
    finished = store.getInt(game::keys::UserCash, 0) > 0;
    // Kept once seen, as the flag is sampled each frame and may have dropped again by the finish.
    boosted = boosted || game::VehicleNitroShared::NitroClicked;
  }
  ASSERT_TRUE(finished) << "no completion within 150 s";
  EXPECT_EQ(logCount("final......"), 1);
  EXPECT_EQ(logCount("Respawning"), 0) << "it never left the track";
  EXPECT_EQ(gatesLeftAtFinish, 0u) << "every gate passed";
  EXPECT_GT(leastLeft, 4.f) << "the clock came too close";
  EXPECT_TRUE(boosted) << "over the boost pad";
  // Level 8 pays 4000 and opens 9, as current and newest level were stored alike.
  EXPECT_EQ(store.getInt(game::keys::UserCash, 0), 500 * trial.number);
  EXPECT_EQ(store.getInt(game::keys::totalLevels, 0), trial.number + 1);
  // Goes into gtest's XML or JSON report, so the margin can be read for passing cases too.
  RecordProperty("least_clock_left", std::to_string(leastLeft));
}

// Three trials, five buses and three schemes make 45 cases; Range leaves out its end, 6.
INSTANTIATE_TEST_SUITE_P(Levels, LaterTrialDrive,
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
