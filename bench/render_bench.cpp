// One frame of a scene of a few hundred primitives at 1280x720: event pump, shadow map, sky,
// meshes, particles, ImGui and the swap (software GL under Xvfb here). Needs a display; without
// one it says so and measures nothing. Also the CPU shares: gathering the frame's draw list,
// batching it, and the sky's grid.
#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/lighting.h"
#include "platform/render/mesh_batches.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_types.h"
#include "platform/render/scene_list.h"
#include "platform/render/sky_grid.h"
#include "platform/render/view_math.h"
#include "platform/render/window.h"
#include "support/display_main.h"

namespace {

constexpr int kRows = 60;  // five primitives a row: 300

// Holds the one window, engine and scene that the benchmarks here share. Check `ready` before
// using `engine`, which stays null when the window could not be opened.
struct Bench {
  render::Window window;
  std::unique_ptr<engine::Engine> engine;
  std::string error;
  bool ready = false;

  // The types are registered and the window opened before any object exists. The warm-up frames
  // come last, so that shader compilation stays out of the timings.
  Bench() {
    engine::setLogToStdout(false);
    render::registerTypes();
    // Leaves `ready` false and the reason in `error`; each benchmark then skips itself with that
    // text.
    if (!window.open({1280, 720, "Coachline bench", false}, &error)) return;
    engine = std::make_unique<engine::Engine>();
    engine->addSubsystem(&window);
    build();
    for (int i = 0; i < 10; ++i) engine->frame(1.0 / 60.0);  // shaders compile on first use
    ready = true;
  }
  ~Bench() {
    // The window is declared first and so outlives the engine; it is detached here while both
    // still exist. The test covers a window that never opened.
    if (engine) engine->removeSubsystem(&window);
  }

  engine::SceneObject& add(const char* name, glm::vec3 at) {
    engine::SceneObject& o = engine->createObject(name);
    o.transform().localPosition = at;
    return o;
  }
  void mesh(const char* primitive, glm::vec3 at, glm::vec3 size, glm::vec4 color,
            const char* texture = "") {
    auto& r = add(primitive, at).addComponent<render::MeshRenderer>();
    r.primitive = primitive;
    r.size = size;
    r.color = color;
    r.texture = texture;
  }

  void build() {
    // The same eye position is passed to collectScene in the two CPU benchmarks, so change all
    // three together.
    auto& cam = add("Camera", {0, 6, -14});
    cam.transform().localRotation = glm::quat(glm::radians(glm::vec3(12, 0, 0)));
    cam.addComponent<engine::Camera>();
    auto& sun = add("Sun", {});
    sun.transform().localRotation = glm::quat(glm::radians(glm::vec3(30, -35, 0)));
    sun.addComponent<render::Light>();
    add("Sky", {}).addComponent<render::Environment>();
    // Ground far below the road and 3 km wide, so it reaches well past the 480 m strip of rows.
    mesh("plane", {0, -20, 0}, {3000, 1, 3000}, {1, 1, 1, 1}, "grass");
    for (int i = 0; i < kRows; ++i) {
      // Rows are 8 m apart and the road boxes 8 m long, so they join end to end: row 0 covers z
      // from -4 to 4, row 1 from 4 to 12.
      const float z = static_cast<float>(i) * 8.f;
      // Cycles through 0 to 4, giving the spheres five shades: row 7 has s = 2 and a green of 0.6.
      const float s = static_cast<float>(i % 5);
      mesh("box", {0, -0.5f, z}, {12, 1, 8}, {1, 1, 1, 1}, "asphalt");
      // Spans x from -6.8 to -6, flush with the road's edge, and stands 0.3 above its surface.
      mesh("box", {-6.4f, -0.3f, z}, {0.8f, 1.2f, 8}, {1, 1, 1, 1}, "kerb");
      mesh("sphere", {4, 1, z}, {1.5f, 1.5f, 1.5f}, {0.2f, 0.4f + s * 0.1f, 1, 1});
      mesh("cylinder", {-3, 1, z}, {1, 2, 1}, {0.9f, 0.8f, 0.1f, 1});
      mesh("capsule", {6.4f, 1, z}, {0.6f, 1.8f, 0.6f}, {0.9f, 0.3f, 0.3f, 1});
    }
    auto& fx = add("Sparks", {2, 0.5f, 10}).addComponent<render::ParticleSystem>();
    // The timed loop runs for an unknown number of frames, so the effect must not end partway
    // through.
    fx.looping = true;
    fx.rate = 120;
  }
};

Bench& bench() {
  static Bench* b = new Bench();  // kept to the end of the process with its GL context
  return *b;
}

void BM_FrameOfThreeHundredPrimitives(benchmark::State& state) {
  Bench& b = bench();
  if (!b.ready) {
    state.SkipWithError(("no window: " + b.error).c_str());
    return;
  }
  for (auto _ : state) b.engine->frame(1.0 / 60.0);
  // kIsRate divides the count by elapsed time, which is wall time because of UseRealTime: 120
  // frames in 2 s give 60.
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameOfThreeHundredPrimitives)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GatherTheDrawList(benchmark::State& state) {
  Bench& b = bench();
  if (!b.ready) {
    state.SkipWithError(("no window: " + b.error).c_str());
    return;
  }
  for (auto _ : state) {
    // A new list is made on every pass, so the cost of filling and freeing its storage is part of
    // the figure.
    render::SceneList list = render::collectScene(*b.engine, {0, 6, -14});
    benchmark::DoNotOptimize(list.opaque.data());
  }
}
BENCHMARK(BM_GatherTheDrawList)->Unit(benchmark::kMicrosecond);

// The CPU share of instancing: grouping the opaque draws and filling their instance records.
void BM_BatchTheDrawList(benchmark::State& state) {
  Bench& b = bench();
  if (!b.ready) {
    state.SkipWithError(("no window: " + b.error).c_str());
    return;
  }
  const render::SceneList list = render::collectScene(*b.engine, {0, 6, -14});
  std::vector<const render::MeshDraw*> draws;
  // These pointers refer into list.opaque, so the list must stay alive and unchanged while the
  // draws are in use.
  for (const render::MeshDraw& d : list.opaque) draws.push_back(&d);
  std::vector<render::MeshInstance> instances;
  std::vector<render::MeshBatch> batches;
  for (auto _ : state) {
    // Clearing a vector keeps its capacity, so after the first pass the records are written into
    // memory already at hand.
    instances.clear();
    batches.clear();
    render::batchDraws(draws, true, &instances, &batches);
    benchmark::DoNotOptimize(instances.data());
  }
  state.counters["draws"] = static_cast<double>(draws.size());
  // Both outputs are cleared at the start of each pass, so this is the batch count of the last one
  // and not a running total.
  state.counters["batches"] = static_cast<double>(batches.size());
}
BENCHMARK(BM_BatchTheDrawList)->Unit(benchmark::kMicrosecond);

// The CPU share of the sky: its grid's colours for a level camera, with the sun behind (0) or in
// view (1), which packs the grid round it.
void BM_BuildTheSkyGrid(benchmark::State& state) {
  const render::View view = render::cameraView(
      {0, 3, 0}, glm::quat(glm::radians(glm::vec3(8, 0, 0))), 60, 0.3f, 1000, 16.f / 9.f);
  render::SkyLook look;
  look.top = {0.05f, 0.2f, 0.7f};
  look.horizon = {0.5f, 0.7f, 0.9f};
  look.ground = {0.1f, 0.2f, 0.1f};
  look.fog = {0.6f, 0.7f, 0.85f};
  look.hasSun = true;
  look.sunDirection = glm::normalize(glm::vec3(0.2f, -0.3f, state.range(0) ? -1.f : 1.f));
  look.sunColor = {1.f, 0.95f, 0.8f};
  render::SkyGrid grid;
  for (auto _ : state) {
    render::buildSkyGrid(view, look, &grid);
    benchmark::DoNotOptimize(grid.vertices.data());
  }
  state.counters["triangles"] = static_cast<double>(grid.indices.size() / 3);
}
BENCHMARK(BM_BuildTheSkyGrid)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::runWithDisplay(argc, argv, "render_bench");
}
