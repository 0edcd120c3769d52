// A steady frame takes nothing from the heap, counted by the game's own allocation hooks (the
// malloc family and operator new, every thread) over the frames after the benchmark's warm-up.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "support/engine_fixture.h"
#include "support/run_process.h"

using namespace testing_support;

namespace {

TEST(SteadyFrames, AMenuAndALevelRunWithoutOneHeapAllocation) {
  const std::filesystem::path root = makeTempDir("coachline-steady");
  for (const char* scene : {"MainMenu", "Level1", "LevelSelection"}) {
    SCOPED_TRACE(scene);
    const std::string dir = (root / scene).string();
    ProcessResult r = runGame(
        {"--headless", "--scene", scene, "--seconds", "10", "--benchmark", "--data-dir", dir});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    if (!j["allocations_counted"].get<bool>()) {
      std::filesystem::remove_all(root);
      GTEST_SKIP() << "this build has no allocation hooks (a sanitizer brings its own allocator)";
    }
    EXPECT_EQ(j["frames"].get<int>(), 10 * 60 - 120);
    // The ads stand-in delivers on the wall clock, so on a loaded machine an ad can arrive inside
    // the run; the frame it first shows in makes its layout once. Every other frame is steady.
    EXPECT_LE(j["allocating_frames"].get<int>(), 1);
    EXPECT_LE(j["allocations_per_frame"].get<double>() * j["frames"].get<double>(), 64.0);
  }
  std::filesystem::remove_all(root);
}

}  // namespace
