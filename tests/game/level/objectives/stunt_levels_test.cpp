// The stunt levels played headless by the autopilot in the real binary. A level started directly
// has no "CurrentLevel" stored and is paid as level 1; started from Level1, the autopilot's next
// button leads on to Level2, which is then paid as level 2. Each run is too short for one more
// level, so the cash shows exactly the payments of the levels named.
#include <gtest/gtest.h>

#include <string>

#include "support/engine_fixture.h"
#include "support/run_process.h"

using namespace testing_support;

namespace {

struct LevelRun {
  const char* name;
  const char* scene;
  const char* seconds;
  int finishes;  // "final......" lines
  int cash;
  int totalLevels;
};

int Count(const std::string& text, const std::string& line) {
  int n = 0;
  for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
  return n;
}

class StuntLevelRuns : public ::testing::TestWithParam<LevelRun> {};

TEST_P(StuntLevelRuns, TheAutopilotReachesEachFinishAndIsPaidForEachLevel) {
  const LevelRun& c = GetParam();
  const std::string data = makeTempDir("coachline-stunt").string();
  ProcessResult run = runGame({"--headless", "--autopilot", "--seconds", c.seconds, "--scene",
                               c.scene, "--data-dir", data});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Count(run.out, "\nfinal......\n"), c.finishes) << run.out;
  EXPECT_EQ(Count(run.out, "Respawning"), 0) << "the autopilot stays on the road";
  EXPECT_EQ(Count(run.out, "Out Of Fuel"), 0);

  ProcessResult settings = runGame({"--print-settings", "--data-dir", data});
  EXPECT_EQ(Count(settings.out, "UserCash int " + std::to_string(c.cash) + "\n"), 1)
      << settings.out;
  EXPECT_EQ(Count(settings.out, "totalLevels int " + std::to_string(c.totalLevels) + "\n"), 1)
      << settings.out;
  std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Stunt, StuntLevelRuns,
                         ::testing::Values(LevelRun{"Level1", "Level1", "70", 1, 500, 2},
                                           LevelRun{"Level2", "Level2", "80", 1, 500, 2},
                                           LevelRun{"Level1ThenLevel2", "Level1", "125", 2, 1500,
                                                    3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
