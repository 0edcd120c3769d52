#include "app/run_game.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "app/game_types.h"
#include "app/scene_loading.h"
#include "app/scene_names.h"
#include "autopilot/autopilot.h"
#include "platform/audio/audio.h"
#include "platform/consent/terms_dialog.h"
#include "platform/engine/data_dir_lock.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/settings_store.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/render/headless.h"
#include "platform/render/link_opener.h"
#include "platform/render/render_types.h"
#include "platform/render/window.h"
#include "platform/ui/install.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/browser.h"
#endif

namespace game {
namespace {

std::atomic<bool> gStopSignal{false};
void onStopSignal(int) {
  gStopSignal.store(true);
}

// Persists the settings store on the engine's schedule: end of every frame, every scene change.
class SettingsFlush : public engine::Subsystem {
 public:
  void sceneChanging(engine::Engine&) override { engine::settings().flushNow(); }
  void endOfFrame(engine::Engine&) override { engine::settings().endOfFrame(); }
};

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

// The store's files: on the web, a layer that also copies them into the browser's storage.
std::shared_ptr<engine::FileLayer> StoreFiles() {
#ifdef __EMSCRIPTEN__
  return platform::web::persistentFileLayer();
#else
  return engine::posixFileLayer();
#endif
}

int PrintSettings(const std::filesystem::path& dir) {
  engine::setLogToStdout(false);
  engine::SettingsStore store;
  store.open(dir);
  for (const std::string& line : store.printLines()) std::cout << line << '\n';
  return 0;
}

// One run of the game, from opening the data folder to the last save. The desktop drives
// frame() in a loop; the browser calls it from its own frame loop, so everything a frame needs
// lives here rather than on a stack that the browser's loop outlives.
class GameRun {
 public:
  // -1 once the game is ready for its first frame, else the exit code to leave with.
  int start(const Options& options) {
    options_ = options;
    const std::filesystem::path dataDir =
        options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    if (options.printSettings) return PrintSettings(dataDir);

    std::string error;
    if (!lock_.acquire(dataDir, &error)) {
      std::cerr << "coachline: " << error << '\n';
      return 1;
    }
    engine::setLogFile(dataDir / "log.txt");
    engine::setTraceEnabled(options.trace);

    store_.open(dataDir, StoreFiles());
    engine::setCurrentSettings(&store_);
    storeOpen_ = true;

    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);

    RegisterGameTypes();
    render::registerTypes();
    render::setHeadless(options.headless);
    // Opened before the engine and closed after it, so that nothing drawn outlives the GL context.
    window_ = std::make_unique<render::Window>();
    if (!options.headless) {
      if (!window_->open(render::WindowOptions{}, &error)) {
        std::cerr << "coachline: cannot open the window: " << error << '\n';
        return 1;
      }
      consent::setLinkOpener([](const std::string& url) { render::openLink(url); });
    } else if (!options.screenshot.empty()) {
      std::cerr << "coachline: --screenshot needs a window; none is saved with --headless\n";
    }
    audio::startAudio(options.headless);
    audioStarted_ = true;
    render::Window& window = *window_;
    if (window.isOpen()) {
      window.addEventHandler([](const SDL_Event& e) { input::handleSdlEvent(e); });
      if (!input::openDevices(&error)) engine::log("Input devices: " + error);
    }
    engine_ = std::make_unique<engine::Engine>();
    quit_ = std::make_unique<QuitWatch>(options.seconds);
    engine::Engine& engine = *engine_;
    // Step 1 runs in this order: window events, the input state, the UI's pointers and keys,
    // then the autopilot, which reads the screen as the player would.
    if (window.isOpen()) engine.addSubsystem(&window);
    engine.addSubsystem(&inputSystem_);
    engine.addSubsystem(&physicsWorld_);
    uiRuntime_ = ui::installUi(window.isOpen() ? &window : nullptr, engine);
    engine.addSubsystem(&flush_);
    engine.addSubsystem(quit_.get());
    if (options.autopilot) engine.addSubsystem(&bot_);

    auto& scenes = engine.scenes();
    scenes.setWaitForWorkers(options.headless);
    // Level builders and tests point the game at another copy of the assets.
    if (const char* assets = std::getenv("COACHLINE_ASSETS"); assets && *assets) {
      scenes.setSceneDirectory(std::filesystem::path(assets) / "scenes");
      engine::setResourceDirectory(std::filesystem::path(assets) / "prefabs");
    }
    if (!scenes.loadBuildList(&error)) {
      engine::log("Start-up failed: " + error);
      std::cerr << "coachline: " << error << '\n';
      return 1;
    }
    if (!options.scene.empty() && scenes.buildIndexOf(options.scene) < 0 &&
        !std::filesystem::exists(scenes.sceneDirectory() / (options.scene + ".json"))) {
      std::cerr << "coachline: --scene: no scene named \"" << options.scene << "\"\n";
      return 2;
    }
    SetStartSceneOverride(options.scene);
    if (!scenes.loadNow(scenes.buildList()[scenes::kStartIndex], &error)) {
      std::cerr << "coachline: " << error << '\n';
      return 1;
    }
    return -1;
  }

  // False once the game has asked to quit.
  bool frame(double seconds) {
    engine_->frame(seconds);
    return !engine_->quitRequested();
  }

  // Closes everything start() opened; `code` is start()'s, or -1 after frames ran.
  int finish(int code) {
    int exitCode = code;
    if (engine_) {
      if (code < 0) exitCode = engine_->exitCode();
      if (window_->isOpen() && !options_.screenshot.empty() && code < 0) {
        std::string error;
        if (window_->saveScreenshot(options_.screenshot.string(), 1, &error)) {
          engine::log("Screenshot saved: " + options_.screenshot.string());
        } else {
          std::cerr << "coachline: screenshot: " << error << '\n';
          if (exitCode == 0) exitCode = 1;
        }
      }
      consent::setLinkOpener(nullptr);
      uiRuntime_.reset();
      engine_->removeSubsystem(&physicsWorld_);
      input::closeDevices();
      engine_.reset();
    }
    window_.reset();
    if (audioStarted_) audio::stopAudio();
    if (storeOpen_) {
      store_.flushNow();
      engine::setCurrentSettings(nullptr);
      engine::setLogFile({});
    }
    return exitCode;
  }

  engine::SettingsStore& store() { return store_; }

 private:
  Options options_;
  engine::DataDirLock lock_;
  engine::SettingsStore store_;
  bool storeOpen_ = false, audioStarted_ = false;
  std::unique_ptr<render::Window> window_;
  std::unique_ptr<engine::Engine> engine_;
  SettingsFlush flush_;
  std::unique_ptr<QuitWatch> quit_;
  input::InputSystem inputSystem_;
  physics::PhysicsWorld physicsWorld_;
  autopilot::Autopilot bot_;
  std::unique_ptr<ui::UiRuntime> uiRuntime_;
};

}  // namespace

int RunGame(const Options& options) {
#ifdef __EMSCRIPTEN__
  // The browser owns the frame loop: the run is handed to it and this returns at once.
  auto* run = new GameRun;  // lives as long as the page
  if (int code = run->start(options); code >= 0) return run->finish(code);
  platform::web::runInBrowser(
      [run](double seconds) { return run->frame(seconds); },
      [run] { return run->store().flushNow(); }, options.autopilot);
  return 0;
#else
  GameRun run;
  if (int code = run.start(options); code >= 0) return run.finish(code);
  // Headless frames are 1/60 s of game time and run as fast as the machine allows; otherwise
  // frames keep to real time.
  constexpr double kFrame = 1.0 / 60.0;
  auto next = std::chrono::steady_clock::now();
  while (run.frame(kFrame)) {
    if (!options.headless) {
      next += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
    }
  }
  return run.finish(-1);
#endif
}

}  // namespace game
