// Level3 headless: the whole time trial driven by the autopilot from the objective dialog to the
// paid finish (target < 1 s of wall time).
#include <benchmark/benchmark.h>

#include "app/game_types.h"
#include "app/settings_keys.h"
#include "autopilot/autopilot.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/settings_store.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/install.h"

namespace {

constexpr int kMaxFrames = 150 * 60;

struct Level {
  engine::SettingsStore store;
  engine::Engine e;
  physics::PhysicsWorld world;
  std::unique_ptr<ui::UiRuntime> ui;
  autopilot::Autopilot bot;
  bool ok = false;

  Level() {
    engine::setCurrentSettings(&store);
    store.setInt(game::keys::CurrentLevel, 3);
    e.addSubsystem(&world);
    ui = ui::installUi(nullptr, e);
    e.addSubsystem(&bot);
    std::string error;
    ok = e.scenes().loadBuildList(&error) && e.scenes().loadNow("Level3", &error);
    if (!ok) engine::log(error);
  }
  ~Level() {
    e.removeSubsystem(&bot);
    ui.reset();
    e.removeSubsystem(&world);
    engine::setCurrentSettings(nullptr);
  }
  bool paid() { return store.getInt(game::keys::UserCash, 0) > 0; }
};

void BM_Level3AutopilotToThePaidFinish(benchmark::State& state) {
  engine::setLogToStdout(false);
  game::RegisterGameTypes();
  double gameSeconds = 0.0;
  for (auto _ : state) {
    Level level;
    if (!level.ok) {
      state.SkipWithError("Level3 did not load");
      break;
    }
    int frame = 0;
    while (!level.paid() && frame < kMaxFrames) {
      level.e.frame(1.0 / 60.0);
      ++frame;
    }
    if (!level.paid()) {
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
