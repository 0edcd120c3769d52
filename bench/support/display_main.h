#pragma once
// main() of a benchmark that needs a window: without a display it says so and measures nothing,
// so that a headless `bench.sh micro` still runs every program.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace bench_support {

inline bool haveDisplay() {
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* s = std::getenv(v); s && *s) return true;
  return false;
}

inline int runWithDisplay(int argc, char** argv, const char* name) {
  if (!haveDisplay()) {
    std::printf("%s: no display, nothing measured (run it under xvfb-run)\n", name);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench_support
