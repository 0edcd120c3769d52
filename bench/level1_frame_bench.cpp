// One windowed frame of Level1 at 1280x720 with the autopilot driving: the whole frame (events,
// physics, the HUD, shadow map, sky, meshes, particles, overlays, the swap; software GL under
// Xvfb here), and the UI pass's CPU share alone. Needs a display; without one it measures nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/register_all.h"
#include "autopilot/autopilot.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/settings_store.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_types.h"
#include "platform/render/window.h"
#include "platform/ui/install.h"

namespace {

struct WindowedLevel {
  engine::SettingsStore store;
  render::Window window;
  std::unique_ptr<engine::Engine> e;
  physics::PhysicsWorld world;
  std::unique_ptr<ui::UiRuntime> ui;
  autopilot::Autopilot bot;
  std::string error;
  bool ready = false;

  WindowedLevel() {
    engine::setLogToStdout(false);
    engine::setCurrentSettings(&store);
    game::RegisterGameTypes();
    if (!window.open({1280, 720, "Coachline bench", false}, &error)) return;
    e = std::make_unique<engine::Engine>();
    e->addSubsystem(&window);
    e->addSubsystem(&world);
    ui = ui::installUi(&window, *e);
    e->addSubsystem(&bot);
    if (!e->scenes().loadBuildList(&error) || !e->scenes().loadNow("Level1", &error)) return;
    // Past the objective dialog and up to speed on the road, with every shader compiled.
    for (int i = 0; i < 6 * 60; ++i) e->frame(1.0 / 60.0);
    ready = true;
  }
};

WindowedLevel& level() {
  static WindowedLevel* l = new WindowedLevel();  // kept to the end with its GL context
  return *l;
}

void BM_Level1WindowedFrame(benchmark::State& state) {
  WindowedLevel& l = level();
  if (!l.ready) {
    state.SkipWithError(("no window or no level: " + l.error).c_str());
    return;
  }
  for (auto _ : state) l.e->frame(1.0 / 60.0);
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Level1WindowedFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
