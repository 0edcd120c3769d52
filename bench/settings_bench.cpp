// Per-frame settings writes must cost what a plain hash-map write costs; a synchronous save
// must stay far below a frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <unordered_map>

#include "platform/engine/settings_store.h"
#include "support/count_allocations.h"

using bench_support::gAllocations;

namespace {

namespace fs = std::filesystem;

// Call after the timed loop: allocations per iteration since `before`.
void reportAllocations(benchmark::State& state, long before) {
  state.counters["allocs/iter"] = benchmark::Counter(
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations()));
}

void BM_UnorderedMapWrite(benchmark::State& state) {
  std::unordered_map<std::string, int> map{{"speedometer", 0}, {"coins", 0}};
  long before = gAllocations.load();
  int v = 0;
  for (auto _ : state) {
    map["speedometer"] = ++v;
    benchmark::ClobberMemory();
  }
  reportAllocations(state, before);
}
BENCHMARK(BM_UnorderedMapWrite);

void BM_SetIntExisting(benchmark::State& state) {
  engine::SettingsStore s;
  s.setInt("speedometer", 0);
  s.setInt("coins", 0);
  long before = gAllocations.load();
  std::int32_t v = 0;
  for (auto _ : state) {
    s.setInt("speedometer", ++v);
    benchmark::ClobberMemory();
  }
  reportAllocations(state, before);
}
BENCHMARK(BM_SetIntExisting);

void BM_SetFloatExisting(benchmark::State& state) {
  engine::SettingsStore s;
  s.setFloat("engineRpm", 0.f);
  s.setFloat("volume", 0.f);
  long before = gAllocations.load();
  float v = 0.f;
  for (auto _ : state) {
    s.setFloat("engineRpm", v += 1.f);
    benchmark::ClobberMemory();
  }
  reportAllocations(state, before);
}
BENCHMARK(BM_SetFloatExisting);

void BM_GetIntLiteral(benchmark::State& state) {
  engine::SettingsStore s;
  s.setInt("levelUnlocked", 7);
  long before = gAllocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(s.getInt("levelUnlocked", 1));
  reportAllocations(state, before);
}
BENCHMARK(BM_GetIntLiteral);

// A whole save of a typical store: serialise, temp file + fsync, backup link, rename, folder fsync.
void BM_FlushFortyKeys(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "settings-bench-XXXXXX").string();
  fs::path dir = ::mkdtemp(pattern.data());
  {
    engine::SettingsStore s(dir);
    for (int i = 0; i < 30; ++i) s.setInt("level." + std::to_string(i) + ".stars", i % 4);
    for (int i = 0; i < 10; ++i) s.setFloat("option." + std::to_string(i), 0.1f * i);
    int v = 0;
    const long before = gAllocations.load();
    for (auto _ : state) {
      s.setInt("coins", ++v);
      if (!s.flushNow()) state.SkipWithError("flush failed");
    }
    reportAllocations(state, before);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_FlushFortyKeys)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A store of thirty ints in a scratch folder; each iteration changes one and ends the frame.
template <class AfterFrame>
void intChangeFrames(benchmark::State& state, AfterFrame after) {
  std::string pattern = (fs::temp_directory_path() / "settings-bench-XXXXXX").string();
  fs::path dir = ::mkdtemp(pattern.data());
  {
    engine::SettingsStore s(dir);
    for (int i = 0; i < 30; ++i) s.setInt("level." + std::to_string(i) + ".stars", i % 4);
    int v = 0;
    const long before = gAllocations.load();  // the writer thread's count too
    for (auto _ : state) {
      s.setInt("coins", ++v);
      s.endOfFrame();
      after(s);
    }
    reportAllocations(state, before);
  }
  fs::remove_all(dir);
}

// What a frame that changes an int pays now: the snapshot handed to the writer, no fsync.
void BM_EndOfFrameWithIntChange(benchmark::State& state) {
  intChangeFrames(state, [](engine::SettingsStore&) {});
}
BENCHMARK(BM_EndOfFrameWithIntChange)->Unit(benchmark::kMicrosecond)->UseRealTime();

// From the end of the frame that changed an int until the file and folder are synced: the
// figure behind "on disk within 50 ms of its frame".
void BM_IntChangeUntilOnDisk(benchmark::State& state) {
  intChangeFrames(state, [](engine::SettingsStore& s) { s.waitForWriter(); });
}
BENCHMARK(BM_IntChangeUntilOnDisk)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
