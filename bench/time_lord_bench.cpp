// The rewind recorder over a long drive: recording ten minutes at 60 frames a second (memory and
// heap allocations must follow the frames recorded and nothing else), and the cost of one shown
// frame of a rewind, which must not depend on how long the history is.
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/register_all.h"
#include "level/time_lord.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "support/count_allocations.h"

namespace {

constexpr int kFramesPerMinute = 60 * 60;

struct Drive {
  engine::Engine e;
  engine::SceneObject* bus;
  game::TimeLord* lord;
  int frame = 0;

  Drive() {
    bus = &e.createObject("Bus");
    lord = &e.createObject("Recorder").addComponent<game::TimeLord>();
    lord->target = bus;
    e.frame(1.0 / 60.0);
  }
  void step() {
    const float t = static_cast<float>(++frame) / 60.f;
    bus->transform().localPosition = {100.f * std::sin(t * 0.05f), 0.f, 20.f * t};
    bus->transform().setLocalEulerAngles({0.f, std::fmod(t * 9.f, 360.f), 0.f});
    e.frame(1.0 / 60.0);
  }
};

// Per frame of driving: heap allocations and bytes the history holds, for 1 to 10 minutes.
void BM_RecordMinutes(benchmark::State& state) {
  engine::setLogToStdout(false);
  game::RegisterGameTypes();
  const int frames = static_cast<int>(state.range(0)) * kFramesPerMinute;
  long allocations = 0;
  std::size_t held = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      Drive d;
      state.ResumeTiming();
      const long before = bench_support::gAllocations.load();
      for (int i = 0; i < frames; ++i) d.step();
      allocations = bench_support::gAllocations.load() - before;
      held = d.lord->targetMovements.bytesHeld() + d.lord->targetrotation.bytesHeld();
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  state.counters["allocs_per_1k_frames"] = 1000.0 * static_cast<double>(allocations) / frames;
  state.counters["held_bytes"] = static_cast<double>(held);
  state.counters["bytes_per_frame"] = static_cast<double>(held) / frames;
  state.counters["ns_per_frame"] = benchmark::Counter(
      static_cast<double>(frames),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RecordMinutes)->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

// One shown frame of a rewind over a history of 10 s, 1 min and 10 min.
void BM_RewindFrame(benchmark::State& state) {
  engine::setLogToStdout(false);
  game::RegisterGameTypes();
  const int history = static_cast<int>(state.range(0));
  Drive d;
  auto refill = [&] {
    for (int i = 0; i < history; ++i) {
      d.lord->targetMovements.push_back({0.f, 0.f, static_cast<float>(i)});
      d.lord->targetrotation.push_back({0.f, static_cast<float>(i % 360), 0.f});
    }
    d.lord->startReverse();
  };
  refill();
  for (auto _ : state) {
    if (!d.lord->reversing()) {
      state.PauseTiming();
      refill();
      state.ResumeTiming();
    }
    d.e.frame(1.0 / 60.0);
  }
}
BENCHMARK(BM_RewindFrame)->Arg(600)->Arg(kFramesPerMinute)->Arg(10 * kFramesPerMinute);

}  // namespace

BENCHMARK_MAIN();
