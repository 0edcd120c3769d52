#include "app/run_game.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "app/register_all.h"
#include "autopilot/autopilot.h"
#include "game_state/player_settings.h"
#include "game_state/scene_loading.h"
#include "game_state/scene_names.h"
#include "platform/audio/audio.h"
#include "platform/consent/terms_dialog.h"
#include "platform/engine/data_dir_lock.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/screen.h"
#include "platform/engine/settings_store.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/render/headless.h"
#include "platform/render/link_opener.h"
#include "platform/render/render_types.h"
#include "platform/render/window.h"
#include "platform/ui/install.h"

namespace game {
namespace {

std::atomic<bool> gStopSignal{false};
void onStopSignal(int) {
  gStopSignal.store(true);
}

// Persists the settings store on the engine's schedule: end of every frame, every scene change,
// and at once when the game leaves the front (a phone may end a background app unasked).
class SettingsFlush : public engine::Subsystem {
 public:
  void sceneChanging(engine::Engine&) override { engine::settings().flushNow(); }
  void endOfFrame(engine::Engine&) override {
    if (input::wentToBackground())
      engine::settings().flushNow();
    else
      engine::settings().endOfFrame();
  }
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

int PrintSettings(const std::filesystem::path& dir) {
  engine::setLogToStdout(false);
  engine::SettingsStore store;
  store.open(dir);
  for (const std::string& line : store.printLines()) std::cout << line << '\n';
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

  engine::SettingsStore store;
  store.open(dataDir);
  engine::setCurrentSettings(&store);
  player::ApplyVolumes();

  std::signal(SIGINT, onStopSignal);
  std::signal(SIGTERM, onStopSignal);

  RegisterGameTypes();
  render::registerTypes();
  render::setHeadless(options.headless);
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
    SettingsFlush flush;
    QuitWatch quit(options.seconds);
    input::InputSystem inputSystem;
    physics::PhysicsWorld physicsWorld;
    autopilot::Autopilot bot;
    // Step 1 runs in this order: window events, the input state, the UI's pointers and keys,
    // then the autopilot, which reads the screen as the player would.
    if (window.isOpen()) engine.addSubsystem(&window);
    engine.addSubsystem(&inputSystem);
    engine.addSubsystem(&physicsWorld);
    std::unique_ptr<ui::UiRuntime> uiRuntime =
        ui::installUi(window.isOpen() ? &window : nullptr, engine);
    engine.addSubsystem(&flush);
    engine.addSubsystem(&quit);
    if (options.autopilot) engine.addSubsystem(&bot);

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
      engine::setCurrentSettings(nullptr);
      return 1;
    }
    if (!options.scene.empty() && scenes.buildIndexOf(options.scene) < 0 &&
        !std::filesystem::exists(scenes.sceneDirectory() / (options.scene + ".json"))) {
      std::cerr << "coachline: --scene: no scene named \"" << options.scene << "\"\n";
      engine::setCurrentSettings(nullptr);
      return 2;
    }
    SetStartSceneOverride(options.scene);
    if (!scenes.loadNow(scenes.buildList()[scenes::kStartIndex], &error)) {
      std::cerr << "coachline: " << error << '\n';
      engine::setCurrentSettings(nullptr);
      return 1;
    }

    // Headless frames are 1/60 s of game time and run as fast as the machine allows; otherwise
    // frames keep to real time.
    constexpr double kFrame = 1.0 / 60.0;
    auto next = std::chrono::steady_clock::now();
    while (!engine.quitRequested()) {
      engine.frame(kFrame);
      if (!options.headless) {
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
      }
    }
    exitCode = engine.exitCode();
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
  store.flushNow();
  engine::setCurrentSettings(nullptr);
  engine::setLogFile({});
  return exitCode;
}

}  // namespace game
