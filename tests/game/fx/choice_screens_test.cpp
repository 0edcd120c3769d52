/*
 * Presses the buttons of the real mode and environment screens and checks what each press leaves
 * behind: the value kept, the scene opened and one click sound. The mode goes to the store, while
 * the environment index goes to a static that outlives the test. Each visit starts with open(),
 * which also forgets the sounds played so far, so a click count covers that visit alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/fx/fx_fixture.h"
#include "game_state/shared_values.h"
#include "menus/environment_handler.h"
#include "platform/audio/audio.h"
#include "support/ui_taps.h"

namespace {

// The real mode and environment scenes, with empty scenes where their buttons lead.
class FxChoiceScreens : public fx_test::FxFixture {
 protected:
  // copy_file fails if its target exists, so the scene directory must start without these two
  // files.
  FxChoiceScreens() {
    const auto scenes = dir / "scenes";
    for (const char* real : {"ModeSelection", "Environment Selection"})
      std::filesystem::copy_file(
          std::filesystem::path(COACHLINE_ASSET_DIR "/scenes") / (std::string(real) + ".json"),
          scenes / (std::string(real) + ".json"));
    for (const char* stub : {"LevelSelection", "MainMenu", "BusSelection"})
      writeScene(stub, R"({ "scene": ")" + std::string(stub) + R"(", "objects": [] })");
    engine->scenes().setSceneDirectory(scenes);
  }

  // A failed ASSERT leaves only this helper, not the test that called it.
  void open(const std::string& scene) {
    std::string error;
    ASSERT_TRUE(engine->scenes().loadNow(scene, &error)) << error;
    frames(1);
    audio::clearPlayedForTests();
  }
  // Taps a button of the screen's canvas and lets the frame end.
  void press(const std::string& button) {
    testing_support::Tap(testing_support::ObjectAt(*engine, "/Canvas/" + button), button);
    // A load asked for by a click waits for the end of the frame, so the new scene is active only
    // after this.
    frames(1);
  }
  int clicks() const { return testing_support::Clicks(); }
};

TEST_F(FxChoiceScreens, EachModeButtonStoresItsModeAndOpensTheLevelSelection) {
  struct Case {
    const char* button;
    int mode;
  };
  for (const Case c :
       {Case{"FreeModeButton", 1}, Case{"TimeTrialButton", 2}, Case{"ArcadeButton", 3}}) {
    SCOPED_TRACE(c.button);
    open("ModeSelection");
    press(c.button);
    EXPECT_EQ(store.getInt("SelectedMode"), c.mode);
    EXPECT_EQ(activeScene(), "LevelSelection");
    EXPECT_EQ(clicks(), 1);  // asked for after the load, and still heard
  }
}

TEST_F(FxChoiceScreens, TheModeScreensBackButtonClicksAndReturnsToTheMenuStoringNothing) {
  open("ModeSelection");
  press("BackButton");
  EXPECT_EQ(activeScene(), "MainMenu");
  EXPECT_EQ(clicks(), 1);
  // Asks for the key itself, since reading a missing value would only give a default.
  EXPECT_FALSE(store.hasKey("SelectedMode"));
  EXPECT_EQ(engine->clock().timeScale, 1.f);
}

TEST_F(FxChoiceScreens, TheEnvironmentIndexIsStoredAsPassedAndALaterPressOverwritesIt) {
  struct Case {
    const char* button;
    int index;
  };
  // The indices go 1, 3, 2, so a later press has to lower the value as well as raise it.
  for (const Case c : {Case{"CityButton", 1}, Case{"HillsButton", 3}, Case{"DesertButton", 2}}) {
    SCOPED_TRACE(c.button);
    open("Environment Selection");
    press(c.button);
    EXPECT_EQ(game::GameConstants::enviormentNo, c.index);
    EXPECT_EQ(activeScene(), "BusSelection");
    EXPECT_EQ(clicks(), 1) << "every menu button clicks";
  }
  // No range test: whatever a button passes is kept.
  open("Environment Selection");
  engine->findObjectOfType<game::EnvironmentHandler>()->EnvironmentButtonClicked(-7);
  frames(1);
  EXPECT_EQ(game::GameConstants::enviormentNo, -7);
  // Put back by hand, or later tests in this process would start with -7.
  game::GameConstants::enviormentNo = 1;
}

TEST_F(FxChoiceScreens, TheEnvironmentBackButtonReturnsWithAClick) {
  open("Environment Selection");
  press("BackButton");
  EXPECT_EQ(activeScene(), "MainMenu");
  EXPECT_EQ(clicks(), 1);
}

}  // namespace
