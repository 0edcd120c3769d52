// Level3 headless: the whole time trial driven by the autopilot from the objective dialog to the
// paid finish (target < 1 s of wall time).
#include <benchmark/benchmark.h>

#include "app/register_all.h"
#include "game_state/settings_keys.h"
#include "support/headless_level.h"

namespace {

constexpr int kMaxFrames = 150 * 60;

bool Paid(HeadlessLevel& level) {
  return level.store.getInt(game::keys::UserCash, 0) > 0;
}

void BM_Level3AutopilotToThePaidFinish(benchmark::State& state) {
  engine::setLogToStdout(false);
  game::RegisterGameTypes();
  double gameSeconds = 0.0;
  for (auto _ : state) {
    HeadlessLevel level("Level3", true, [](engine::SettingsStore& store) {
      store.setInt(game::keys::CurrentLevel, 3);
    });
    if (!level.ok) {
      state.SkipWithError("Level3 did not load");
      break;
    }
    int frame = 0;
    while (!Paid(level) && frame < kMaxFrames) {
      level.e.frame(1.0 / 60.0);
      ++frame;
    }
    if (!Paid(level)) {
      state.SkipWithError("the autopilot did not finish Level3");
      break;
    }
    gameSeconds = frame / 60.0;
  }
  state.counters["game_seconds"] = gameSeconds;
}
BENCHMARK(BM_Level3AutopilotToThePaidFinish)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
