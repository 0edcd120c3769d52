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

TEST(SteadyFrames, AMenuAndALevelRunWithoutOneHeapAllocation) {
  const std::filesystem::path root = makeTempDir("coachline-steady");
  for (const char* scene : {"MainMenu", "LevelSelection", "Level1"}) {
    SCOPED_TRACE(scene);
    const std::string dir = (root / scene).string();
    // The benchmark's warm-up ends with start-up's saves on disk; the measured run also starts
    // from a store an earlier run settled, so that no first-launch save is still to come.
    const std::vector<std::string> run = {"--headless", "--scene",     scene,        "--seconds",
                                          "10",         "--benchmark", "--data-dir", dir};
    ASSERT_EQ(runGame(run).exitCode, 0);
    ProcessResult r = runGame(run);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    if (!j["allocations_counted"].get<bool>()) {
      std::filesystem::remove_all(root);
      GTEST_SKIP() << "this build has no allocation hooks (a sanitizer brings its own allocator)";
    }
    EXPECT_EQ(j["frames"].get<int>(), 10 * 60 - 120);
    EXPECT_EQ(j["allocating_frames"].get<int>(), 0);
    EXPECT_EQ(j["allocations_per_frame"].get<double>(), 0.0);
  }
  std::filesystem::remove_all(root);
}

}  // namespace
