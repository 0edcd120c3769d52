#include "game/level/level_fixture.h"

#include <stdexcept>

#include "game_state/scene_loading.h"
#include "game_state/settings_keys.h"
#include "game_state/shared_values.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/ui/pointers.h"
#include "support/level_sounds.h"

namespace testing_support {
namespace {

// These values are static and outlive a test, so they are cleared both before and after each one.
void ClearRunState() {
  game::GameplayScriptShared::isGameStarted = false;
  game::GameplayScriptShared::isGameComplete = false;
  game::GameplayScriptShared::totalLifes = 0;
  game::PauseMenuScriptShared::isGamePaused = false;
  game::StuntFinalPositionShared::isOver = false;
  game::TimeTrialScriptShared::currenttime = 0.f;
  game::VehicleInputShared::istilt = false;
  audio::Listener::setVolume(1.f);
  audio::clearPlayedForTests();
  input::reset();
  ui::resetPointers();
}

}  // namespace

// Buses stand ten units apart along x, bus 3 at x 30, and start hidden, so the level itself must
// show the chosen one. The overrides are pasted between braces and must be written as JSON
// members.
std::string MiniLevel(int buses, const std::string& hudOverrides) {
  std::string cars;
  for (int i = 1; i <= buses; ++i) {
    // JSON allows no trailing comma, so the separator goes before each bus but the first.
    if (i > 1) cars += ",";
    cars += R"({ "name": "Bus)" + std::to_string(i) + R"(", "tag": "sitcar", "shown": false,
                 "position": [)" +
            std::to_string(i * 10) + R"(, 0, 0],
                 "components": [ { "type": "VehicleInput" } ] })";
  }
  return R"({ "scene": "Mini", "objects": [
    { "name": "Cars", "tag": "Cars", "children": [ )" +
         cars + R"( ] },
    )" + LevelSounds(EngineHum::FromStart) +
         R"(,
    { "prefab": "hud/level_hud", "name": "HUD", "overrides": { )" +
         hudOverrides + R"( } } ] })";
}

LevelFixture::LevelFixture() {
  ClearRunState();
  engine->addSubsystem(&world);
  uiRuntime = ui::installUi(nullptr, *engine);
}

LevelFixture::~LevelFixture() {
  // The interface was installed on the engine, so it is released while the engine still exists.
  uiRuntime.reset();
  engine.reset();  // before the world it steps goes
  ClearRunState();
}

void LevelFixture::writeStubs() {
  // Where the result and pause buttons lead: empty scenes are enough to see that they were loaded.
  writeScene("MainMenu", R"({ "scene": "MainMenu", "objects": [] })");
  for (int n = 2; n <= 15; ++n)
    writeScene("Level" + std::to_string(n),
               R"({ "scene": "Level)" + std::to_string(n) + R"(", "objects": [] })");
}

void LevelFixture::openScene(const std::string& name, const std::string& json) {
  engine->scenes().setSceneDirectory(dir / "scenes");
  writeStubs();
  // Written after the stubs, so a test's own scene named Level3, say, takes the place of the stub.
  writeScene(name, json);
  std::string error;
  // A failed assertion in a helper returns from the helper only; the test that called it carries
  // on.
  ASSERT_TRUE(engine->scenes().loadNow(name, &error)) << error;
  frames(1);
}

void LevelFixture::openLevel1() {
  openLevel(1);
}

void LevelFixture::openLevel(int n) {
  engine->scenes().setSceneDirectory(COACHLINE_ASSET_DIR "/scenes");
  std::string error;
  ASSERT_TRUE(engine->scenes().loadNow("Level" + std::to_string(n), &error)) << error;
  frames(1);
}

void LevelFixture::openLevelWithBus(int level, int bus) {
  // The choices are stored before loading, because the level reads them as it opens.
  store.setInt(game::keys::SelectedBus, bus);
  store.setInt(game::keys::CurrentLevel, level);
  store.setInt(game::keys::totalLevels, level);
  openLevel(level);
}

void LevelFixture::openSceneWithAds(const std::string& name, const std::string& json) {
  writeStubs();
  writeScene(name, json);
  termsAcceptedEarlier();
  // The override has to be set before the launch that acts on it, and the scene directory before
  // the frames that load the scene.
  game::SetStartSceneOverride(name);
  launch();  // the start scene: the ads service, then our scene at the end of the frame
  engine->scenes().setSceneDirectory(dir / "scenes");
  frames(2);
  ASSERT_EQ(activeScene(), name);
}

// Paths are relative to the root object named HUD, so they begin with HUDCanvas.
engine::SceneObject& LevelFixture::hud(std::string_view path) {
  engine::SceneObject* root = nullptr;
  for (auto& r : engine->sceneRoots())
    if (r->name() == "HUD") root = r.get();
  engine::SceneObject* o = root ? root->findChild(path) : nullptr;
  // GoogleTest fails the test on an exception; a reference cannot be null.
  if (!o) throw std::runtime_error("no HUD object " + std::string(path));
  return *o;
}

void LevelFixture::tap(std::string_view hudPath) {
  Tap(hud(hudPath), hudPath);
}

game::GameplayScript& LevelFixture::gameplay() {
  game::GameplayScript* g = game::GameplayScript::instance;
  EXPECT_NE(g, nullptr);
  return *g;
}

}  // namespace testing_support
