// The monkey player and the run summary as a person meets them on the command line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/engine_fixture.h"
#include "support/run_process.h"

using namespace testing_support;

namespace {

std::string SummaryLine(const std::string& out, const std::string& what) {
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("summary: " + what, 0) == 0) return line;
  return "";
}

ProcessResult Monkey(const std::string& seed, const std::string& seconds) {
  return runGame({"--headless", "--monkey", seed, "--seconds", seconds, "--summary", "--data-dir",
                  makeTempDir("coachline-monkey").string()});
}

TEST(MonkeyRun, ASeedPlaysIntoALevelWithoutGettingStuckAndTheSameWayTwice) {
  const ProcessResult first = Monkey("7", "150");
  ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
  EXPECT_EQ(first.out.find("stuck:"), std::string::npos) << first.out;
  const std::string scenes = SummaryLine(first.out, "scenes");
  EXPECT_NE(scenes.find("MainMenu"), std::string::npos) << scenes;
  EXPECT_NE(scenes.find(", Level1"), std::string::npos) << scenes;
  EXPECT_NE(SummaryLine(first.out, "game time").find("frame time 150.0 s"), std::string::npos);

  const ProcessResult again = Monkey("7", "150");
  EXPECT_EQ(SummaryLine(again.out, "scenes"), scenes);
  EXPECT_EQ(SummaryLine(again.out, "results"), SummaryLine(first.out, "results"));
  // Game time is not compared: under ASan two runs of one seed were seen to differ by a few
  // seconds of pause time although they went through the same scenes to the same results.
}

TEST(MonkeyRun, ItsSeedIsAWholeNumberAndItIsNoAutopilot) {
  const std::string dir = makeTempDir("coachline-monkey").string();
  for (const char* seed : {"x", "-3", "1.5", "", "18446744073709551616"})
    EXPECT_EQ(
        runGame({"--headless", "--seconds", "1", "--data-dir", dir, "--monkey", seed}).exitCode, 2)
        << seed;
  EXPECT_EQ(
      runGame({"--headless", "--seconds", "1", "--data-dir", dir, "--monkey", "1", "--autopilot"})
          .exitCode,
      2);
  EXPECT_EQ(runGame({"--headless", "--seconds", "1", "--data-dir", dir, "--monkey",
                     "18446744073709551615"})
                .exitCode,
            0);
}

// The README's headless demo: the autopilot plays the level named on the command line to its
// result, as that level (its pay), and the run ends there with a summary.
TEST(HeadlessDemo, PlaysTheNamedLevelToItsResultThenPrintsTheSummary) {
  const ProcessResult r =
      runGame({"--headless", "--autopilot", "--scene", "Level2", "--until-result", "--summary",
               "--seconds", "300", "--data-dir", makeTempDir("coachline-demo").string()});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(SummaryLine(r.out, "results"), "summary: results Level2 complete, pay 1000") << r.out;
  EXPECT_EQ(SummaryLine(r.out, "scenes"), "summary: scenes Start, Level2");
  const std::string times = SummaryLine(r.out, "game time");
  EXPECT_NE(times.find("wall time"), std::string::npos) << times;
  EXPECT_EQ(times.find("frame time 300.0 s"), std::string::npos) << "it ended at the result";
}

}  // namespace
