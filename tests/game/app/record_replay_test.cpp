// Replays and the benchmark mode, as a player (or a build script) runs them.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/engine_fixture.h"
#include "support/run_process.h"

using namespace testing_support;

namespace {

class RecordReplay : public ::testing::Test {
 protected:
  RecordReplay() : dir(makeTempDir("coachline-replay")) {}
  ~RecordReplay() override { std::filesystem::remove_all(dir); }
  std::string path(const std::string& name) const { return (dir / name).string(); }
  // Gives the last "Run ended" line of the log, cut so that anything before those words is left
  // out of the comparison. A missing log or line gives an empty string.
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
    // Two runs without such a line would both give "" and compare equal, so the recorded one must
    // first prove that it ended with a bus. A failed ASSERT leaves only this helper, not the test
    // that called it.
    const std::string before = runEnd(recorded);
    ASSERT_NE(before.find("bus at"), std::string::npos) << before;
    EXPECT_EQ(runEnd(replayed), before);
    const std::string store = runGame({"--print-settings", "--data-dir", recorded}).out;
    // Guards the next comparison in the same way: two empty stores would match.
    EXPECT_NE(store, "");
    EXPECT_EQ(runGame({"--print-settings", "--data-dir", replayed}).out, store);
  }
  // A headless run of `play` recorded, then its replay, each with `both` and a data folder of
  // its own.
  struct Runs {
    ProcessResult rec, rep;
    std::string recorded, replayed;
  };
  // `play` is taken by value because it grows into the full command line: --headless in front,
  // then `both`, the replay file and the data folder behind.
  Runs recordThenReplay(const std::string& name, std::vector<std::string> play,
                        const std::vector<std::string>& both = {}) const {
    Runs r;
    r.recorded = path(name + "-recorded");
    r.replayed = path(name + "-replayed");
    const std::string file = path(name + ".replay");
    play.insert(play.begin(), "--headless");
    play.insert(play.end(), both.begin(), both.end());
    play.insert(play.end(), {"--record", file, "--data-dir", r.recorded});
    r.rec = runGame(play);
    // The replay gets nothing of `play`: the scene, the length and the autopilot or monkey options
    // are left out, so what they caused must come from the file. Options needed on both sides go
    // in `both`.
    std::vector<std::string> replay = {"--headless", "--replay", file};
    replay.insert(replay.end(), both.begin(), both.end());
    replay.insert(replay.end(), {"--data-dir", r.replayed});
    r.rep = runGame(replay);
    return r;
  }
  std::filesystem::path dir;
};

TEST_F(RecordReplay, AReplayOfAnAutopilotRunEndsInTheSameStoreAndBusPose) {
  // From a fresh store: the terms dialog, the menus' taps and the drive are all in the file.
  const Runs r =
      recordThenReplay("autopilot", {"--autopilot", "--scene", "Level1", "--seconds", "25"});
  // A run that failed may have left no usable log or store, so the test stops here with the game's
  // own message.
  ASSERT_EQ(r.rec.exitCode, 0) << r.rec.err;
  ASSERT_EQ(r.rep.exitCode, 0) << r.rep.err;

  ExpectTheSameEnd(r.recorded, r.replayed);
}

TEST_F(RecordReplay, AReplayOfAMonkeyRunEndsInTheSameStoreAndBusPose) {
  // This seed taps its way through the menus, the shop and into Level1 (see the monkey's test).
  const Runs r = recordThenReplay("monkey", {"--monkey", "7", "--seconds", "150"}, {"--summary"});
  const ProcessResult &rec = r.rec, &rep = r.rep;
  ASSERT_EQ(rec.exitCode, 0) << rec.err;
  ASSERT_EQ(rep.exitCode, 0) << rep.err;

  // Cuts out the text from "summary: scenes" to the end of that line, or gives an empty string if
  // there is none. The check for Level1 below keeps two empty results from passing as equal, and
  // proves that the monkey got as far as driving.
  auto scenes = [](const std::string& out) {
    const std::size_t at = out.find("summary: scenes");
    return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
  };
  EXPECT_NE(scenes(rec.out).find("Level1"), std::string::npos) << rec.out;
  EXPECT_EQ(scenes(rep.out), scenes(rec.out));
  ExpectTheSameEnd(r.recorded, r.replayed);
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
    // The same file is overwritten for each case. The unnamed stream closes at the end of its
    // statement, so the text is on disk before the game starts.
    const std::string file = path("bad.replay");
    std::ofstream(file) << c.text;
    ProcessResult r = runGame({"--headless", "--replay", file, "--data-dir", path("d")});
    // The same status as for a bad option; a file that doesn't exist gives it too.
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
  // parse throws on anything before or after the one JSON value, so a single log line on the
  // output stream would fail the test.
  const nlohmann::json j = nlohmann::json::parse(r.out);
  // 30 seconds at 60 frames each are 1800 frames; less the 120 of the warm-up, 1680 are measured.
  // No --warm-up is given, so this also pins its default of 2 seconds.
  EXPECT_EQ(j["frames"], 30 * 60 - 120);
  for (const char* part : {"frame_ms", "cpu_update_ms", "cpu_physics_ms", "cpu_render_ms"})
    for (const char* stat : {"median", "p95", "p99", "max"}) {
      // Names the part and the statistic in a failure, which the loops would otherwise hide.
      SCOPED_TRACE(std::string(part) + " " + stat);
      ASSERT_TRUE(j[part][stat].is_number());
      EXPECT_GE(j[part][stat].get<double>(), 0.0);
    }
  // True of any set of samples, so it holds on a slow machine as well; no time limit is tested
  // here.
  EXPECT_LE(j["frame_ms"]["median"].get<double>(), j["frame_ms"]["p99"].get<double>());
  for (const char* count : {"allocations_per_frame", "driver_allocations_per_frame",
                            "game_allocations_per_frame", "game_allocating_frames"})
    EXPECT_TRUE(j[count].is_number()) << count;
  // Headless, no graphics driver is loaded: every allocation is the game's.
  EXPECT_EQ(j["driver_allocations_per_frame"].get<double>(), 0.0);
  EXPECT_GT(j["peak_rss_kb"].get<long>(), 0);
}

}  // namespace
