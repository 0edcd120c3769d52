// A headless minute from launch: start scene, consent gate, splash, main menu (target < 1 s).
#include <benchmark/benchmark.h>

#include "ads/ads_plugin_script.h"
#include "app/register_all.h"
#include "game_state/settings_keys.h"
#include "platform/ads_sdk/simulation.h"
#include "platform/consent/terms_dialog.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/main_queue.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/settings_store.h"

namespace {

void BM_HeadlessMinuteFromLaunch(benchmark::State& state) {
  engine::setLogToStdout(false);
  game::RegisterGameTypes();
  for (auto _ : state) {
    engine::SettingsStore store;  // in memory: a first launch every time
    engine::setCurrentSettings(&store);
    ads_sdk::Simulation::reset();
    engine::mainQueue().clear();
    consent::resetTermsDialog();
    game::AdsPluginScript::setInstance(nullptr);
    {
      engine::Engine e;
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
    }
    engine::setCurrentSettings(nullptr);
  }
}
BENCHMARK(BM_HeadlessMinuteFromLaunch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
