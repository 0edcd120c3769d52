// A 2,000-object scene must parse and build well inside a loading screen's frame budget
// (target 20 ms), and a frame of 1,000 idle behaviours must cost little (target 100 us) and
// allocate nothing once the scene is running.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_build.h"
#include "platform/engine/scene_file.h"
#include "support/count_allocations.h"

using bench_support::gAllocations;

namespace {

// A prop as level files have them: a few plain fields and a reference to its group.
class BenchProp : public engine::Behaviour {
 public:
  int seats = 0;
  float weight = 0.f;
  std::string label;
  glm::vec3 offset{0.f};
  engine::Ref<engine::SceneObject> group;
  // Grows by one per onFrame call, so every idle behaviour does a real, if tiny, piece of work
  // each frame.
  long frames = 0;
  // DoNotOptimize makes the compiler treat the new count as used, so the increment cannot be
  // dropped from the measured frame.
  void onFrame() override { benchmark::DoNotOptimize(++frames); }
};

// Ties the JSON field names used in generatedScene() to the members of BenchProp. Each benchmark
// calls it first, before it parses a scene or creates a BenchProp.
void describeTypes() {
  engine::describeType<BenchProp>("BenchProp")
      .field("seats", &BenchProp::seats)
      .field("weight", &BenchProp::weight)
      .field("label", &BenchProp::label)
      .field("offset", &BenchProp::offset)
      .field("group", &BenchProp::group);
}

// 200 groups of 1 + 9 objects; every object has a prop, every child refers to its group.
std::string generatedScene() {
  std::string s = R"({"scene": "Bench", "objects": [)";
  for (int g = 0; g < 200; ++g) {
    const std::string group = "Group" + std::to_string(g);
    // The comma goes before every group but the first, because JSON allows no trailing comma. The
    // children below follow the same rule.
    s += g ? "," : "";
    s += R"({"name": ")" + group + R"(", "tag": "Group", "position": [1, 0, 2],
      "components": [{"type": "BenchProp", "seats": 40, "label": "group"}], "children": [)";
    // Nine children and their group make 10 objects, and 200 groups make the 2,000. Child names
    // repeat from group to group (Prop0 to Prop8), but each reference names its group by a path
    // such as /Group7.
    for (int c = 0; c < 9; ++c) {
      s += c ? "," : "";
      s += R"({"name": "Prop)" + std::to_string(c) + R"(", "rotation": [0, 90, 0],
        "components": [{"type": "BenchProp", "seats": 2, "weight": 12.5, "label": "seat",
                        "offset": [0.5, 1, -2], "group": "/)" +
           group + R"("}]})";
    }
    s += "]}";
  }
  return s + "]}";
}

// Call it after the timed loop, with a count read just before it. The division is done in doubles,
// so 5 allocations over 1,000 iterations show as 0.005 and not as zero.
void reportAllocations(benchmark::State& state, long before, const char* name) {
  state.counters[name] = benchmark::Counter(static_cast<double>(gAllocations.load() - before) /
                                            static_cast<double>(state.iterations()));
}

void BM_ParseAndBuild2000Objects(benchmark::State& state) {
  describeTypes();
  engine::setLogToStdout(false);
  engine::Engine eng;
  const std::string text = generatedScene();
  std::size_t objects = 0;
  for (auto _ : state) {
    // Each pass starts from an empty description, so nothing parsed earlier carries over into the
    // next measurement.
    auto desc = std::make_shared<engine::SceneDesc>();
    std::string error;
    if (!engine::parseSceneText(text, "Bench.json", {}, desc.get(), &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    std::vector<std::unique_ptr<engine::SceneObject>> roots;
    if (!engine::buildAll(eng, desc, &roots, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    // Read here because desc is released a few lines below, while the counter is only written
    // after the loop.
    objects = desc->objects.size();
    // Tearing down the objects and the description is kept off the clock, so the figure covers
    // parsing and building alone.
    state.PauseTiming();
    roots.clear();
    desc.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_ParseAndBuild2000Objects)->Unit(benchmark::kMillisecond);

void BM_Parse2000Objects(benchmark::State& state) {
  describeTypes();
  const std::string text = generatedScene();
  for (auto _ : state) {
    // The description lives inside the loop body, so its destruction is part of the time measured
    // here, unlike in the combined benchmark above.
    engine::SceneDesc desc;
    std::string error;
    benchmark::DoNotOptimize(engine::parseSceneText(text, "Bench.json", {}, &desc, &error));
  }
}
BENCHMARK(BM_Parse2000Objects)->Unit(benchmark::kMillisecond);

void BM_Build2000Objects(benchmark::State& state) {
  describeTypes();
  engine::setLogToStdout(false);
  engine::Engine eng;
  auto desc = std::make_shared<engine::SceneDesc>();
  std::string error;
  // Parsing happens once, before the loop. All iterations build from this same description, which
  // leaves only buildAll on the clock.
  if (!engine::parseSceneText(generatedScene(), "Bench.json", {}, desc.get(), &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    std::vector<std::unique_ptr<engine::SceneObject>> roots;
    benchmark::DoNotOptimize(engine::buildAll(eng, desc, &roots, &error));
    state.PauseTiming();
    roots.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Build2000Objects)->Unit(benchmark::kMillisecond);

void BM_FrameOf1000IdleBehaviours(benchmark::State& state) {
  describeTypes();
  engine::setLogToStdout(false);
  engine::Engine eng;
  // 100 roots with 10 children each give the 1,000 behaviours; the roots themselves carry no
  // BenchProp.
  for (int i = 0; i < 100; ++i) {
    auto& root = eng.createObject("Group" + std::to_string(i));
    for (int k = 0; k < 10; ++k) eng.createObject("Prop", &root).addComponent<BenchProp>();
  }
  for (int i = 0; i < 10; ++i) eng.frame(1.0 / 60.0);  // starts, first steps, any lazy growth
  // Read after the warm-up frames, so that their allocations do not count against the steady
  // state.
  const long before = gAllocations.load();
  for (auto _ : state) eng.frame(1.0 / 60.0);
  reportAllocations(state, before, "allocs/frame");
  state.counters["behaviours"] = static_cast<double>(eng.behaviourCount());
}
BENCHMARK(BM_FrameOf1000IdleBehaviours)->Unit(benchmark::kMicrosecond);

// What behaviours ask every frame of a dressed level (2,000 props, the asked-for objects last):
// by type, by name and by tag, with arg 1 a HUD panel shown or hidden between frames, as the
// guidance marker and the clock do. The answers are kept, so this is a few compares a lookup.
class BenchMarker : public engine::Behaviour {};

void BM_LookupsOfADressedLevel(benchmark::State& state) {
  describeTypes();
  engine::setLogToStdout(false);
  engine::Engine eng;
  for (int i = 0; i < 200; ++i) {
    auto& root = eng.createObject("Group" + std::to_string(i));
    for (int k = 0; k < 10; ++k) eng.createObject("Prop", &root).addComponent<BenchProp>();
  }
  auto& goal = eng.createObject("checkpoints");
  goal.setTag("Goal");
  goal.addComponent<BenchMarker>();
  auto& panel = eng.createObject("Panel");
  bool shown = true;
  for (auto _ : state) {
    if (state.range(0) == 1) panel.setShown(shown = !shown);
    benchmark::DoNotOptimize(eng.findObjectOfType<BenchMarker>());
    benchmark::DoNotOptimize(eng.find("checkpoints"));
    benchmark::DoNotOptimize(eng.findWithTag("Goal"));
  }
}
BENCHMARK(BM_LookupsOfADressedLevel)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
