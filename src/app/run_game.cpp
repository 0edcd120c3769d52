#include "app/run_game.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "app/register_all.h"
#include "app/run_summary.h"
#include "app/settings_flush.h"
#include "app/watchdog.h"
#include "autopilot/autopilot.h"
#include "game_state/player_settings.h"
#include "game_state/scene_loading.h"
#include "game_state/scene_names.h"
#include "monkey/monkey.h"
#include "platform/ads_sdk/simulation.h"
#include "platform/audio/audio.h"
#include "platform/consent/terms_dialog.h"
#include "platform/engine/config_file.h"
#include "platform/engine/data_dir_lock.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_pacer.h"
#include "platform/engine/frame_stats.h"
#include "platform/engine/heap_count.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/screen.h"
#include "platform/engine/settings_store.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/input/replay.h"
#include "platform/physics/physics_world.h"
#include "platform/render/headless.h"
#include "platform/render/link_opener.h"
#include "platform/render/render_types.h"
#include "platform/render/window.h"
#include "platform/ui/install.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/browser.h"
#endif
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace game {
namespace {

std::atomic<bool> gStopSignal{false};
void onStopSignal(int) {
  gStopSignal.store(true);
}

// Ends the run after a given amount of frame time, or at SIGINT / SIGTERM.
class QuitWatch : public engine::Subsystem {
 public:
  explicit QuitWatch(std::optional<double> seconds) : seconds_(seconds) {}
  void endOfFrame(engine::Engine& e) override {
    if (gStopSignal.load()) e.requestQuit(0);
    if (seconds_ && e.clock().unscaledTime >= *seconds_ - 1e-9) e.requestQuit(0);
  }

 private:
  std::optional<double> seconds_;
};

// Where the player's bus ends, so that a replay can be checked against its recording.
void LogRunEnd(const engine::Engine& e) {
  vehicle::VehicleController* v = nullptr;
  if (vehicle::VehicleManager* m = vehicle::VehicleManager::current()) v = m->playerVehicle();
  if (!v) v = engine::findObjectOfType<vehicle::VehicleController>();
  char pose[160] = "no bus";
  if (v) {
    const glm::vec3 p = v->object().transform().position();
    const glm::vec3 r = v->object().transform().eulerAngles();
    std::snprintf(pose, sizeof pose, "bus at %.4f %.4f %.4f turned %.3f %.3f %.3f", p.x, p.y, p.z,
                  r.x, r.y, r.z);
  }
  engine::log("Run ended at frame " + std::to_string(e.clock().frame) + ": " + pose);
}

// --benchmark: frames after the warm-up, timed.
class BenchmarkRun {
 public:
  explicit BenchmarkRun(double warmUpSeconds)
      : warmUpFrames_(static_cast<std::uint64_t>(std::llround(warmUpSeconds * 60.0))) {}
  void frame(engine::Engine& e, double realSeconds) {
    stats_.makeRoom();
    const std::uint64_t allocationsBefore = engine::heapAllocations();
    const std::uint64_t driverBefore = engine::driverHeapAllocations();
    const auto start = std::chrono::steady_clock::now();
    e.frame(realSeconds);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (e.clock().frame < warmUpFrames_) return;
    // The warm-up ends with start-up's saves on disk: the writer thread would otherwise do that
    // work inside measured frames whenever the disk is slow.
    if (e.clock().frame == warmUpFrames_) return engine::settings().waitForWriter();
    const engine::Engine::StepTimes& t = e.lastStepTimes();
    stats_.add({ms, t.update * 1e3, t.physics * 1e3, t.render * 1e3,
                engine::heapAllocations() - allocationsBefore,
                engine::driverHeapAllocations() - driverBefore});
  }
  void print() const { std::cout << stats_.json(engine::peakRssKb()) << std::endl; }

 private:
  std::uint64_t warmUpFrames_;
  engine::FrameStats stats_;
};

// Reads without the lock and changes nothing, so it is safe beside a running game.
int PrintSettings(const std::filesystem::path& dir) {
  engine::setLogToStdout(false);
  engine::SettingsStore store;
  store.openReadOnly(dir);
  for (const std::string& line : store.printLines()) std::cout << line << '\n';
  switch (store.source()) {
    case engine::SettingsStore::Source::MainFile:
      std::cerr << "coachline: settings read from the main file " << (dir / "settings.json")
                << '\n';
      break;
    case engine::SettingsStore::Source::Backup:
      std::cerr << "coachline: settings read from the backup " << (dir / "settings.json.bak")
                << '\n';
      break;
    case engine::SettingsStore::Source::Defaults:
      std::cerr << "coachline: no usable settings file in " << dir << "; these are the defaults\n";
      break;
  }
  return 0;
}

}  // namespace

int RunGame(const Options& options) {
  const std::filesystem::path dataDir =
      options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
  if (options.printSettings) return PrintSettings(dataDir);

  engine::DataDirLock lock;
  std::string error;
  if (!lock.acquire(dataDir, &error)) {
    std::cerr << "coachline: " << error << '\n';
    return 1;
  }
  engine::setLogFile(dataDir / "log.txt");
  engine::setTraceEnabled(options.trace);
  if (options.benchmark) engine::setLogToStdout(false);  // standard output is the JSON alone

  input::replay::Recording replayed;
  if (!options.replay.empty() &&
      !input::replay::Recording::load(options.replay, &replayed, &error)) {
    std::cerr << "coachline: --replay: " << error << '\n';
    return 2;
  }
  input::replay::Recording recording;
  const std::string startScene =
      !options.replay.empty() && options.scene.empty() ? replayed.scene : options.scene;

  engine::SettingsStore store;
#ifdef __EMSCRIPTEN__
  store.open(dataDir, platform::web::persistentFileLayer());  // also copied into IndexedDB
#else
  store.open(dataDir);
#endif
  engine::setCurrentSettings(&store);
  player::ApplyVolumes();

  std::signal(SIGINT, onStopSignal);
  std::signal(SIGTERM, onStopSignal);

  RegisterGameTypes();
  render::registerTypes();
  render::setHeadless(options.headless);
  render::setLinksLogOnly(options.monkey.has_value());  // a random player opens no browser
  int exitCode = 0;
  {
    // Opened before the engine and closed after it, so that nothing drawn outlives the GL context.
    render::Window window;
    if (!options.headless) {
      render::WindowOptions shape;
      if (options.windowWidth > 0) {
        shape.width = options.windowWidth;
        shape.height = options.windowHeight;
      }
      if (!window.open(shape, &error)) {
        std::cerr << "coachline: cannot open the window: " << error << '\n';
        engine::setCurrentSettings(nullptr);
        return 1;
      }
      consent::setLinkOpener([](const std::string& url) { render::openLink(url); });
    } else if (options.windowWidth > 0) {
      engine::Screen::setSize(options.windowWidth, options.windowHeight);
    }
    if (options.headless && !options.screenshot.empty()) {
      std::cerr << "coachline: --screenshot needs a window; none is saved with --headless\n";
    }
    audio::startAudio(options.headless);
    if (window.isOpen()) {
      window.addEventHandler([](const SDL_Event& e) { input::handleSdlEvent(e); });
      if (!input::openDevices(&error)) engine::log("Input devices: " + error);
    }
    engine::Engine engine;
    input::replay::Recorder recorder;
    std::optional<input::replay::Replayer> replayer;
    if (!options.record.empty()) {
      recording.scene = startScene;
      recording.seeds["ads"] = ads_sdk::Simulation::config().seed;
      input::replay::startRecording(&recording);
      engine.addSubsystem(&recorder);
    }
    if (!options.replay.empty()) {
      if (auto seed = replayed.seeds.find("ads"); seed != replayed.seeds.end()) {
        ads_sdk::SimulationConfig config = ads_sdk::Simulation::config();
        config.seed = seed->second;
        ads_sdk::Simulation::configure(config);
      }
      replayer.emplace(replayed);
    }
    SettingsFlush flush;
    QuitWatch quit(options.seconds);
    input::InputSystem inputSystem;
    physics::PhysicsWorld physicsWorld;
    autopilot::Autopilot bot;
    monkey::Monkey monkeyPlayer(options.monkey.value_or(0));
    Watchdog watchdog;
    RunSummary summary(options.untilResult);
    // Step 1 runs in this order: window events, the input state, the UI's pointers and keys,
    // then the autopilot, which reads the screen as the player would.
    if (window.isOpen()) engine.addSubsystem(&window);
    engine.addSubsystem(&inputSystem);
    engine.addSubsystem(&physicsWorld);
    std::unique_ptr<ui::UiRuntime> uiRuntime =
        ui::installUi(window.isOpen() ? &window : nullptr, engine);
    engine.addSubsystem(&flush);
    engine.addSubsystem(&quit);
    if (replayer) {
      engine.addSubsystem(&*replayer);  // the bot's place: its presses were recorded
    } else {
      if (options.autopilot) engine.addSubsystem(&bot);
      if (options.monkey) engine.addSubsystem(&monkeyPlayer);
    }
    // After the quit watch, so that a stuck game's status is the one the run ends with.
    if (options.autopilot || options.monkey) engine.addSubsystem(&watchdog);
    if (options.summary || options.untilResult) engine.addSubsystem(&summary);

    auto& scenes = engine.scenes();
    scenes.setWaitForWorkers(options.headless);
    // Level builders and tests point the game at another copy of the assets.
    scenes.setSceneDirectory(engine::assetDirectory() / "scenes");
    engine::setResourceDirectory(engine::assetDirectory() / "prefabs");
    if (!scenes.loadBuildList(&error)) {
      engine::log("Start-up failed: " + error);
      std::cerr << "coachline: " << error << '\n';
      engine::setCurrentSettings(nullptr);
      return 1;
    }
    if (!startScene.empty() && scenes.buildIndexOf(startScene) < 0 &&
        !std::filesystem::exists(scenes.sceneDirectory() / (startScene + ".json"))) {
      std::cerr << "coachline: --scene: no scene named \"" << startScene << "\"\n";
      input::replay::startRecording(nullptr);
      engine::setCurrentSettings(nullptr);
      return 2;
    }
    SetStartSceneOverride(startScene);
    if (!scenes.loadNow(scenes.buildList()[scenes::kStartIndex], &error)) {
      std::cerr << "coachline: " << error << '\n';
      engine::setCurrentSettings(nullptr);
      return 1;
    }

    // Headless and benchmark frames are 1/60 s of game time and run as fast as the machine
    // allows, so that a run repeats; windowed ones pass the time they really took, paced to
    // 60 Hz. A replay passes what each recorded frame passed.
    constexpr double kFrame = 1.0 / 60.0;
    const bool paced = !options.headless && !options.benchmark;
    engine::FramePacer pacer;
    BenchmarkRun bench(options.warmUpSeconds);
    engine.measureSteps(options.benchmark);
#ifdef __EMSCRIPTEN__
    // The browser owns the frame loop: this call never returns, and the page keeps this stack
    // frame (and so everything above) for as long as it plays.
    platform::web::runInBrowser(
        [&](double seconds) {
          engine.frame(seconds);
          return !engine.quitRequested();
        },
        [&] { return store.flushNow(); }, options.autopilot);
#endif
    while (!engine.quitRequested()) {
      double seconds = paced ? pacer.beginFrame(std::chrono::steady_clock::now()) : kFrame;
      if (replayer) seconds = replayer->nextRealSeconds();
      if (options.benchmark) {
        bench.frame(engine, seconds);
      } else {
        engine.frame(seconds);
      }
      if (paced) std::this_thread::sleep_until(pacer.nextFrameAt(std::chrono::steady_clock::now()));
    }
    if (options.benchmark) bench.print();
    if (!options.record.empty() || !options.replay.empty()) LogRunEnd(engine);
    if (!options.record.empty()) {
      input::replay::startRecording(nullptr);
      if (!recording.save(options.record, &error)) {
        std::cerr << "coachline: --record: " << error << '\n';
        exitCode = 1;
      }
    }
    if (exitCode == 0) exitCode = engine.exitCode();
    if (options.summary) summary.print(engine, std::cout);
    if (window.isOpen() && !options.screenshot.empty()) {
      if (window.saveScreenshot(options.screenshot.string(), 1, &error)) {
        engine::log("Screenshot saved: " + options.screenshot.string());
      } else {
        std::cerr << "coachline: screenshot: " << error << '\n';
        if (exitCode == 0) exitCode = 1;
      }
    }
    consent::setLinkOpener(nullptr);
    uiRuntime.reset();
    engine.removeSubsystem(&physicsWorld);
    input::closeDevices();
  }
  audio::stopAudio();
  if (!store.flushNow()) {
    // Progress exists only in memory: say so, and let whoever started the game see it.
    std::cerr << "coachline: " << SaveFailureText(store.lastSaveError()) << '\n';
    engine::log("settings: progress is not on disk at quit");
    if (exitCode == 0) exitCode = 1;
  }
  engine::setCurrentSettings(nullptr);
  engine::setLogFile({});
  return exitCode;
}

}  // namespace game
