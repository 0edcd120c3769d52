// Each level played by the autopilot in the real binary from a fresh store, started by name.
// A level started so is paid as itself; Level1 is also the current level of a fresh store, so
// its win opens Level2 and its next button leads there. Each run is too short for one more
// level, so the stored cash shows exactly the payments of the levels named.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/engine_fixture.h"
#include "support/run_process.h"

using namespace testing_support;

namespace {

struct FreshStoreRun {
  const char* name;
  const char* scene;
  const char* seconds;  // the pay comes 10 to 25 s before; the next level needs far more
  int finishes;         // "final......" lines, with no fall and no dry tank; -1: no finish line
  int cash;
  int totalLevels = 0;  // 0: none stored, no newer level opened
  enum Kind {
    Driven,
    OnFoot,       // boards, drives, gets out and the joystick goes
    UntilResult,  // a trial, ended at its result: after Level15 the autopilot would go shopping
  } kind = Driven;
  const char* dance = nullptr;  // COACHLINE_AUTOPILOT_DANCE
};

void PrintTo(const FreshStoreRun& r, std::ostream* os) {
  *os << r.name;
}

int Count(const std::string& text, const std::string& line) {
  int n = 0;
  for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
  return n;
}

const FreshStoreRun kRuns[] = {
    {"Level1", "Level1", "70", 1, 500, 2},
    {"Level2", "Level2", "80", 1, 1000},
    {"Level1ThenLevel2", "Level1", "125", 2, 1500, 3},
    {"Level3", "Level3", "90", 1, 1500, 0, FreshStoreRun::UntilResult},
    {"Level4", "Level4", "60", -1, 2000},
    {"Level5Dancing", "Level5", "75", -1, 2500, 0, FreshStoreRun::OnFoot, "yes"},
    {"Level5NotDancing", "Level5", "75", -1, 2500, 0, FreshStoreRun::OnFoot, "no"},
    {"Level6", "Level6", "100", 1, 3000},
    {"Level7", "Level7", "80", -1, 3500},
    {"Level8", "Level8", "105", 1, 4000, 0, FreshStoreRun::UntilResult},
    {"Level9", "Level9", "118", -1, 4500, 0, FreshStoreRun::OnFoot},
    {"Level10", "Level10", "100", 1, 5000},
    {"Level11", "Level11", "68", -1, 5500},
    {"Level12", "Level12", "115", 1, 6000, 0, FreshStoreRun::UntilResult},
    {"Level13", "Level13", "100", -1, 6500, 0, FreshStoreRun::OnFoot},
    {"Level14", "Level14", "105", 1, 7000},
    {"Level15", "Level15", "110", 1, 7500, 0, FreshStoreRun::UntilResult},
};

class FreshStoreRuns : public ::testing::TestWithParam<FreshStoreRun> {};

TEST_P(FreshStoreRuns, TheAutopilotWinsAndIsPaidForTheLevelsItPlayed) {
  const FreshStoreRun& c = GetParam();
  const auto data = makeTempDir(std::string("coachline-") + c.name + "-");
  std::vector<std::string> args = {"--headless", "--autopilot", "--seconds",  c.seconds,
                                   "--scene",    c.scene,       "--data-dir", data.string()};
  if (c.kind == FreshStoreRun::UntilResult) args.push_back("--until-result");
  if (c.dance) setenv("COACHLINE_AUTOPILOT_DANCE", c.dance, 1);
  const ProcessResult run = runGame(args);
  unsetenv("COACHLINE_AUTOPILOT_DANCE");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  if (c.finishes >= 0) {
    EXPECT_EQ(Count(run.out, "\nfinal......\n"), c.finishes) << run.out;
    EXPECT_EQ(Count(run.out, "Respawning"), 0) << "the autopilot stays on the road";
    EXPECT_EQ(Count(run.out, "Out Of Fuel"), 0);
  }
  if (c.kind == FreshStoreRun::OnFoot) {
    const auto boarded = run.out.find("here\n");
    ASSERT_NE(boarded, std::string::npos) << run.out;
    const auto exitAt = run.out.find("Exit Car button Clicked\n", boarded);
    ASSERT_NE(exitAt, std::string::npos) << run.out;
    EXPECT_NE(run.out.find("joystick false\n", exitAt), std::string::npos) << run.out;
  }
  const std::string settings = runGame({"--print-settings", "--data-dir", data.string()}).out;
  EXPECT_EQ(Count(settings, "UserCash int " + std::to_string(c.cash) + "\n"), 1) << settings;
  if (c.totalLevels == 0)
    EXPECT_EQ(Count(settings, "totalLevels int "), 0) << "no newer level opens\n" << settings;
  else
    EXPECT_EQ(Count(settings, "totalLevels int " + std::to_string(c.totalLevels) + "\n"), 1)
        << settings;
  std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Levels, FreshStoreRuns, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
