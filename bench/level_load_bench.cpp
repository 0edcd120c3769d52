// Loading a level as the game does, prefab instances and all: its file and each prefab file read
// and parsed (each prefab once per load), then built with physics and the UI (target: well
// inside a loading screen's second). Level8 has the largest file and the most static colliders,
// Level14 the most prefab instances.
#include <benchmark/benchmark.h>

#include "app/register_all.h"
#include "support/headless_level.h"

namespace {

void BM_LoadLevel(benchmark::State& state, const char* scene) {
  engine::setLogToStdout(false);
  game::RegisterGameTypes();
  HeadlessLevel level("MainMenu", false);
  if (!level.ok) {
    state.SkipWithError("the main menu did not load");
    return;
  }
  std::string error;
  for (auto _ : state) {
    if (!level.e.scenes().loadNow(scene, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    level.e.frame(1.0 / 60.0);  // the first frame: Awake and Start of every behaviour
  }
}
BENCHMARK_CAPTURE(BM_LoadLevel, Level1, "Level1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLevel, Level8, "Level8")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLevel, Level12, "Level12")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLevel, Level14, "Level14")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
