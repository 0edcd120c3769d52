// Replays and the benchmark mode, as a player (or a build script) runs them.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "support/engine_fixture.h"
#include "support/run_process.h"

using namespace testing_support;

namespace {

class RecordReplay : public ::testing::Test {
 protected:
  RecordReplay() : dir(makeTempDir("coachline-replay")) {}
  ~RecordReplay() override { std::filesystem::remove_all(dir); }
  std::string path(const std::string& name) const { return (dir / name).string(); }
  static std::string runEnd(const std::string& dataDir) {
    std::ifstream in(std::filesystem::path(dataDir) / "log.txt");
    std::string line, last;
    while (std::getline(in, line))
      if (line.find("Run ended at frame") != std::string::npos)
        last = line.substr(line.find("Run ended"));
    return last;
  }
  // The replay ends with the bus where the recording left it, and with the same store.
  static void ExpectTheSameEnd(const std::string& recorded, const std::string& replayed) {
    const std::string before = runEnd(recorded);
    ASSERT_NE(before.find("bus at"), std::string::npos) << before;
    EXPECT_EQ(runEnd(replayed), before);
    const std::string store = runGame({"--print-settings", "--data-dir", recorded}).out;
    EXPECT_NE(store, "");
    EXPECT_EQ(runGame({"--print-settings", "--data-dir", replayed}).out, store);
  }
  std::filesystem::path dir;
};

TEST_F(RecordReplay, AReplayOfAnAutopilotRunEndsInTheSameStoreAndBusPose) {
  const std::string recorded = path("recorded"), replayed = path("replayed"),
                    file = path("run.replay");
  // From a fresh store: the terms dialog, the menus' taps and the drive are all in the file.
  ProcessResult rec = runGame({"--headless", "--autopilot", "--scene", "Level1", "--seconds", "25",
                               "--record", file, "--data-dir", recorded});
  ASSERT_EQ(rec.exitCode, 0) << rec.err;
  ProcessResult rep = runGame({"--headless", "--replay", file, "--data-dir", replayed});
  ASSERT_EQ(rep.exitCode, 0) << rep.err;

  ExpectTheSameEnd(recorded, replayed);
}

TEST_F(RecordReplay, AReplayOfAMonkeyRunEndsInTheSameStoreAndBusPose) {
  const std::string recorded = path("monkey"), replayed = path("monkey-replayed"),
                    file = path("monkey.replay");
  // This seed taps its way through the menus, the shop and into Level1 (see the monkey's test).
  ProcessResult rec = runGame({"--headless", "--monkey", "7", "--seconds", "150", "--summary",
                               "--record", file, "--data-dir", recorded});
  ASSERT_EQ(rec.exitCode, 0) << rec.err;
  ProcessResult rep =
      runGame({"--headless", "--replay", file, "--summary", "--data-dir", replayed});
  ASSERT_EQ(rep.exitCode, 0) << rep.err;

  auto scenes = [](const std::string& out) {
    const std::size_t at = out.find("summary: scenes");
    return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
  };
  EXPECT_NE(scenes(rec.out).find("Level1"), std::string::npos) << rec.out;
  EXPECT_EQ(scenes(rep.out), scenes(rec.out));
  ExpectTheSameEnd(recorded, replayed);
}

TEST_F(RecordReplay, ADamagedReplayFileIsRefusedWithItsLine) {
  struct Case {
    const char* text;
    const char* says;
  };
  for (const Case c : {Case{"not a replay\n", "not a replay file"},
                       Case{"coachline-replay 1\nD key 1 1 0x0p+0 0x0p+0 0x0p+0\n", ":2:"},
                       Case{"coachline-replay 1\nframe 0x1p-6\nD key 999 1 0 0 0\n", "no key"},
                       Case{"coachline-replay 1\nframe soon\n", "real time"}}) {
    const std::string file = path("bad.replay");
    std::ofstream(file) << c.text;
    ProcessResult r = runGame({"--headless", "--replay", file, "--data-dir", path("d")});
    EXPECT_EQ(r.exitCode, 2) << c.text;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  EXPECT_EQ(runGame({"--headless", "--replay", path("missing"), "--data-dir", path("d")}).exitCode,
            2);
}

TEST_F(RecordReplay, TheBenchmarkPrintsOneJsonObjectOfTheFramesAfterTheWarmUp) {
  ProcessResult r = runGame({"--headless", "--scene", "Level1", "--autopilot", "--seconds", "30",
                             "--benchmark", "--data-dir", path("bench")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["frames"], 30 * 60 - 120);
  for (const char* part : {"frame_ms", "cpu_update_ms", "cpu_physics_ms", "cpu_render_ms"})
    for (const char* stat : {"median", "p95", "p99", "max"}) {
      SCOPED_TRACE(std::string(part) + " " + stat);
      ASSERT_TRUE(j[part][stat].is_number());
      EXPECT_GE(j[part][stat].get<double>(), 0.0);
    }
  EXPECT_LE(j["frame_ms"]["median"].get<double>(), j["frame_ms"]["p99"].get<double>());
  EXPECT_TRUE(j["allocations_per_frame"].is_number());
  EXPECT_GT(j["peak_rss_kb"].get<long>(), 0);
}

}  // namespace
