// Level1 headless: a minute of the autopilot driving it from the objective dialog to the finish
// (target < 0.5 s), and one physics step of the level with the bus on the road.
#include <benchmark/benchmark.h>

#include "app/register_all.h"
#include "support/headless_level.h"

namespace {

void BM_Level1AutopilotMinute(benchmark::State& state) {
  engine::setLogToStdout(false);
  game::RegisterGameTypes();
  for (auto _ : state) {
    HeadlessLevel level("Level1", true);
    if (!level.ok) {
      state.SkipWithError("Level1 did not load");
      break;
    }
    for (int frame = 0; frame < 60 * 60; ++frame) level.e.frame(1.0 / 60.0);
  }
}
BENCHMARK(BM_Level1AutopilotMinute)->Unit(benchmark::kMillisecond);

void BM_Level1PhysicsStep(benchmark::State& state) {
  engine::setLogToStdout(false);
  game::RegisterGameTypes();
  HeadlessLevel level("Level1", false);
  if (!level.ok) {
    state.SkipWithError("Level1 did not load");
    return;
  }
  for (int frame = 0; frame < 120; ++frame) level.e.frame(1.0 / 60.0);  // settled on its wheels
  for (auto _ : state) level.e.physicsStepOnce();
}
BENCHMARK(BM_Level1PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
