// Level1 headless: a minute of the autopilot driving it from the objective dialog to the finish
// (target < 0.5 s), and one physics step of the level with the bus on the road.
#include <benchmark/benchmark.h>

#include "app/game_types.h"
#include "autopilot/autopilot.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/settings_store.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/install.h"

namespace {

// The level as the game runs it headless: physics, the UI's pointers, the autopilot.
struct Level {
  engine::SettingsStore store;
  engine::Engine e;
  physics::PhysicsWorld world;
  std::unique_ptr<ui::UiRuntime> ui;
  autopilot::Autopilot bot;
  bool ok = false;

  explicit Level(bool withBot) {
    engine::setCurrentSettings(&store);
    e.addSubsystem(&world);
    ui = ui::installUi(nullptr, e);
    if (withBot) e.addSubsystem(&bot);
    std::string error;
    ok = e.scenes().loadBuildList(&error) && e.scenes().loadNow("Level1", &error);
    if (!ok) engine::log(error);
  }
  ~Level() {
    e.removeSubsystem(&bot);
    ui.reset();
    e.removeSubsystem(&world);
    engine::setCurrentSettings(nullptr);
  }
};

void BM_Level1AutopilotMinute(benchmark::State& state) {
  engine::setLogToStdout(false);
  game::RegisterGameTypes();
  for (auto _ : state) {
    Level level(true);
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
  Level level(false);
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
