/*
 * Key presses are fed to a ScreenShotScript whose capture function is replaced by one that records
 * file name and scale. The number travels from the store into the script at its start and back to
 * the store with each picture, which is what lets numbering survive a restart. Two tests replace
 * capture again to cover a missing window and a failed save.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fx/screenshot_script.h"
#include "game/fx/fx_fixture.h"
#include "platform/input/input.h"

namespace {

using game::ScreenShotScript;

class FxScreenshot : public fx_test::FxFixture {
 protected:
  FxScreenshot() {
    ScreenShotScript::folder = dir / "shots";
    // Writes no file. It checks that the script made the folder before asking for the picture.
    ScreenShotScript::capture = [this](const std::filesystem::path& file, int scale, std::string*) {
      saved.push_back(file.filename().string() + " x" + std::to_string(scale));
      EXPECT_EQ(file.parent_path(), dir / "shots");
      EXPECT_TRUE(std::filesystem::is_directory(file.parent_path()));
      return true;
    };
  }

  // The frame lets the script start and read its stored number, so a test must fill the store
  // before this call.
  ScreenShotScript& addScript() {
    auto& s = engine->createObject("Screenshot").addComponent<ScreenShotScript>();
    frames(1);
    return s;
  }

  // beginFrame marks the start of a new input frame. Calling it again without releasing the key
  // turns the fresh press into a held key, which must not count.
  void pressF() {
    input::beginFrame();
    input::setKey(input::Key::F, true);
    frames(1);
    input::beginFrame();
    frames(1);  // held: no second picture
    input::setKey(input::Key::F, false);
    frames(1);
  }

  std::vector<std::string> saved;
};

TEST_F(FxScreenshot, EachPressOfFSavesTheNextNumberAndStoresIt) {
  addScript();
  pressF();
  pressF();
  pressF();
  EXPECT_EQ(saved, (std::vector<std::string>{"Image1.png x2", "Image2.png x2", "Image3.png x2"}));
  EXPECT_EQ(store.getInt("ImageName"), 3);
  EXPECT_EQ(logs.count("meknvlkefnvldknv"), 3);
}

TEST_F(FxScreenshot, NumberingCarriesOnAcrossRestartsAtTheScenesFactor) {
  // A stored 41 means Image41 was the last one, so the next press saves Image42 and stores 42.
  store.setInt("ImageName", 41);
  addScript();
  pressF();
  restart();
  ScreenShotScript& again = addScript();
  EXPECT_EQ(again.imageName, 42);
  // The scale is read at the press, so changing it after the start still takes effect.
  again.resolutionX = 1;
  pressF();
  EXPECT_EQ(saved, (std::vector<std::string>{"Image42.png x2", "Image43.png x1"}));
  EXPECT_EQ(store.getInt("ImageName"), 43);
}

TEST_F(FxScreenshot, WithoutAWindowTheKeyCountsAndSaysNothingWasSaved) {
  ScreenShotScript::capture = nullptr;
  addScript();
  pressF();
  // The number moves on even though no picture was saved.
  EXPECT_EQ(store.getInt("ImageName"), 1);
  EXPECT_TRUE(logs.contains("meknvlkefnvldknv"));
  EXPECT_TRUE(
      logs.contains("Screenshot Image1.png not saved: there is no window to capture (headless)"));
  EXPECT_FALSE(std::filesystem::exists(dir / "shots" / "Image1.png"));
}

TEST_F(FxScreenshot, AFailedCaptureIsLoggedWithItsReason) {
  ScreenShotScript::capture = [](const std::filesystem::path&, int, std::string* error) {
    *error = "the screenshot scale must be 1 to 4";
    return false;
  };
  // The replaced capture fails for any scale; the 9 only fits the message. The test is about the
  // reason being passed on to the log.
  addScript().resolutionX = 9;
  pressF();
  EXPECT_TRUE(
      logs.contains("Screenshot Image1.png not saved: the screenshot scale must be 1 to 4"));
}

}  // namespace
