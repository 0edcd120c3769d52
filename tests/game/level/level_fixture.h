#pragma once
// A level scene running headless: the game's types and prefabs, the physics world, the UI's
// pointers and the null sound back-end, with the shared run state cleared between tests. Small
// levels can be written on the spot around the real HUD prefab; Level1 is the real one.
#include <memory>
#include <string>
#include <string_view>

#include "level/gameplay_script.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/install.h"
#include "support/game_fixture.h"
#include "support/ui_taps.h"

namespace testing_support {

// A scene of the HUD prefab, the level's named sounds and `buses` plain objects under "Cars".
// `hudOverrides` is the body of the HUD instance's "overrides" (JSON), or empty.
std::string MiniLevel(int buses = 1, const std::string& hudOverrides = "");

class LevelFixture : public GameFixture {
 protected:
  LevelFixture();
  ~LevelFixture() override;

  void openScene(const std::string& name, const std::string& json);  // loads it, one frame
  void openLevel1();                                                 // the real level
  void openLevel(int n);  // the real scene "Level" + n, one frame
  // The real LevelN as the level selection opens it, bus `bus` chosen; one frame.
  void openLevelWithBus(int level, int bus);
  // With the ads service in front, as a level opened from the menus has it.
  void openSceneWithAds(const std::string& name, const std::string& json);

  void writeStubs();  // empty MainMenu and Level2..Level15 beside the test's own scenes
  engine::SceneObject& hud(std::string_view path);  // under the HUD's root; hidden ones too
  bool shown(std::string_view hudPath) { return hud(hudPath).shownInScene(); }
  void tap(std::string_view hudPath);  // through the UI's hit testing
  void pressOk() { tap("HUDCanvas/ObjectiveDialog/OkButton"); }
  game::GameplayScript& gameplay();
  float timeScale() const { return engine->clock().timeScale; }
  int logCount(std::string_view line) const { return logs.count(line); }

  int interstitialAsks() const { return logs.count("Interstitial is not ready yet"); }

  physics::PhysicsWorld world;
  std::unique_ptr<ui::UiRuntime> uiRuntime;
};

}  // namespace testing_support
