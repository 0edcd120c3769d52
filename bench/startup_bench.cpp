// A headless minute from launch as the game makes it: a store on disk, sound (the silent
// back-end), physics and the UI, then the start scene, consent gate, splash and main menu
// (target < 1 s).
#include <benchmark/benchmark.h>

#include "ads/ads_plugin_script.h"
#include "app/register_all.h"
#include "game_state/settings_keys.h"
#include "platform/ads_sdk/simulation.h"
#include "platform/audio/audio.h"
#include "platform/consent/terms_dialog.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/main_queue.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/settings_store.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/install.h"

#include <unistd.h>
#include <filesystem>

namespace {

void BM_HeadlessMinuteFromLaunch(benchmark::State& state) {
  engine::setLogToStdout(false);
  game::RegisterGameTypes();
  for (auto _ : state) {
    // A fresh folder each time: a first launch, with a store that writes as the game's does.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("coachline-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    engine::SettingsStore store;
    store.open(dir);
    engine::setCurrentSettings(&store);
    audio::startAudio(true);
    ads_sdk::Simulation::reset();
    engine::mainQueue().clear();
    consent::resetTermsDialog();
    game::AdsPluginScript::setInstance(nullptr);
    {
      engine::Engine e;
      physics::PhysicsWorld world;
      e.addSubsystem(&world);
      std::unique_ptr<ui::UiRuntime> ui = ui::installUi(nullptr, e);
      e.scenes().setWaitForWorkers(true);
      std::string error;
      if (!e.scenes().loadBuildList(&error) || !e.scenes().loadNow("Start", &error)) {
        state.SkipWithError(error.c_str());
        break;
      }
      for (int frame = 0; frame < 60 * 60; ++frame) {
        if (frame == 60) consent::acceptTerms();  // a player who reads for a second
        e.frame(1.0 / 60.0);
      }
      if (e.scenes().activeName() != "MainMenu") state.SkipWithError("did not reach the main menu");
      ui.reset();
      e.removeSubsystem(&world);
    }
    audio::stopAudio();
    store.flushNow();
    engine::setCurrentSettings(nullptr);
    std::filesystem::remove_all(dir);
  }
}
BENCHMARK(BM_HeadlessMinuteFromLaunch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
