// The later parking and passenger levels played through by the autopilot: by the real binary,
// each within a time that leaves no room for the next level to be won as well; in-process with
// the other buses; and their place in the build list.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "autopilot/autopilot.h"
#include "game/level/level_fixture.h"
#include "game_state/settings_keys.h"
#include "support/engine_fixture.h"
#include "support/run_process.h"

using namespace testing_support;

namespace {

struct LaterLevel {
  const char* scene;
  const char* seconds;  // the pay comes 15 to 25 s before; the next level needs ~60 more
  bool onFoot;          // a passenger level: board, drive, get out, the traffic stop
};

void PrintTo(const LaterLevel& l, std::ostream* os) {
  *os << l.scene;
}

class LaterLevelRun : public ::testing::TestWithParam<LaterLevel> {};

TEST_P(LaterLevelRun, TheAutopilotWinsItAndIsPaidOnce) {
  const LaterLevel& level = GetParam();
  const auto d = makeTempDir(std::string(level.scene) + "-");
  const ProcessResult run = runGame({"--headless", "--autopilot", "--seconds", level.seconds,
                                     "--scene", level.scene, "--data-dir", d.string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  if (level.onFoot) {
    const auto boarded = run.out.find("here\n");
    ASSERT_NE(boarded, std::string::npos) << run.out;
    const auto exitAt = run.out.find("Exit Car button Clicked\n", boarded);
    ASSERT_NE(exitAt, std::string::npos) << run.out;
    EXPECT_NE(run.out.find("joystick false\n", exitAt), std::string::npos) << run.out;
  }
  // A fresh store plays as level 1: one win pays 500 and opens level 2; a second win would
  // show as more cash.
  const std::string settings = runGame({"--print-settings", "--data-dir", d.string()}).out;
  EXPECT_NE(settings.find("UserCash int 500\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("totalLevels int 2\n"), std::string::npos) << settings;
  std::filesystem::remove_all(d);
}

INSTANTIATE_TEST_SUITE_P(Levels, LaterLevelRun,
                         ::testing::Values(LaterLevel{"Level7", "80", false},
                                           LaterLevel{"Level9", "118", true},
                                           LaterLevel{"Level11", "68", false},
                                           LaterLevel{"Level13", "100", true}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST(LaterLevelBuildList, ListsTheLevelsInNumberOrder) {
  std::ifstream in(COACHLINE_ASSET_DIR "/scenes/build.json");
  ASSERT_TRUE(in) << "no build list";
  const nlohmann::json doc = nlohmann::json::parse(in);
  std::vector<int> numbers;
  for (const auto& name : doc.at("scenes")) {
    const std::string s = name.get<std::string>();
    if (s.size() > 5 && s.rfind("Level", 0) == 0 &&
        s.find_first_not_of("0123456789", 5) == std::string::npos)
      numbers.push_back(std::stoi(s.substr(5)));
  }
  for (int n : {7, 9, 11, 13})
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), n), numbers.end()) << "Level" << n;
  EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
  EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end()) << "a level twice";
}

}  // namespace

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

class LaterLevelBus : public LevelFixture, public ::testing::WithParamInterface<BusRun> {
 protected:
  LaterLevelBus() { engine->addSubsystem(&bot); }
  ~LaterLevelBus() override { engine->removeSubsystem(&bot); }
  autopilot::Autopilot bot;
};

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
