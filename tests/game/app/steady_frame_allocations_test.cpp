// A steady frame takes nothing from the heap, counted by the game's own allocation hooks (the
// malloc family and operator new, every thread) over the frames after the benchmark's warm-up.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "support/engine_fixture.h"
#include "support/run_process.h"

using namespace testing_support;

namespace {

struct Steady {
  const char* scene;
  std::vector<std::string> play;  // who plays, if anyone
  const char* warmUp;             // seconds: past the events a bot meets first
};

TEST(SteadyFrames, MenusAndLevelsRunWithoutOneHeapAllocation) {
  const std::filesystem::path root = makeTempDir("coachline-steady");
  const std::vector<Steady> cases = {
      {"MainMenu", {}, "2"},
      {"LevelSelection", {}, "2"},
      {"BusSelection", {}, "2"},
      {"ModeSelection", {}, "2"},
      {"Environment Selection", {}, "2"},
      {"Level1", {}, "2"},  // its objective dialog waits for the player
      // The bot presses OK and drives: the stretch after its start meets no pickup.
      {"Level11", {"--autopilot"}, "4"},
  };
  for (const Steady& c : cases) {
    SCOPED_TRACE(c.scene);
    const std::string dir = (root / c.scene).string();
    // The benchmark's warm-up ends with start-up's saves on disk; the measured run also starts
    // from a store an earlier run settled, so that no first-launch save is still to come.
    std::vector<std::string> run = {"--headless",  "--scene",   c.scene,  "--seconds",  "12",
                                    "--benchmark", "--warm-up", c.warmUp, "--data-dir", dir};
    run.insert(run.end(), c.play.begin(), c.play.end());
    ASSERT_EQ(runGame(run).exitCode, 0);
    ProcessResult r = runGame(run);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The object is the last line; a bot's run prints the game's own lines before it.
    const std::size_t line = r.out.rfind("\n{");
    const nlohmann::json j =
        nlohmann::json::parse(line == std::string::npos ? r.out : r.out.substr(line + 1));
    if (!j["allocations_counted"].get<bool>()) {
      std::filesystem::remove_all(root);
      GTEST_SKIP() << "this build has no allocation hooks (a sanitizer brings its own allocator)";
    }
    EXPECT_EQ(j["frames"].get<int>(), (12 - std::stoi(c.warmUp)) * 60);
    EXPECT_EQ(j["allocating_frames"].get<int>(), 0);
    EXPECT_EQ(j["allocations_per_frame"].get<double>(), 0.0);
  }
  std::filesystem::remove_all(root);
}

}  // namespace
