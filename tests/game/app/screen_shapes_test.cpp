// The main menu and Level1 on a portrait phone, a 4:3 tablet and a 21:9 phone, as the UI lays
// them out: nothing runs off the screen and no two pieces lie over each other.
#include <gtest/gtest.h>

#include <string>

#include "game/level/level_fixture.h"
#include "platform/engine/screen.h"
#include "support/menu_fixture.h"
#include "support/screen_sizes.h"
#include "support/ui_shape_check.h"

using namespace testing_support;

namespace {

// The last size is the one both fixtures put back when they are done.
const auto kShapes = ::testing::Values(ScreenSize{720, 1280}, ScreenSize{1024, 768},
                                       ScreenSize{2400, 1080}, ScreenSize{1920, 1080});

// Starts each fault on a line of its own under the failed check; an empty list gives an empty
// string.
std::string Join(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += "\n  " + l;
  return all;
}

class MenuShapes : public MenuFixture, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  // The base fixture is built first, then the size is set, still ahead of the test body that opens
  // the menu.
  MenuShapes() { engine::Screen::setSize(GetParam().width, GetParam().height); }
  // The screen size is static and outlives the fixture, so it is put back for later tests in the
  // same process.
  ~MenuShapes() override { engine::Screen::setSize(1920, 1080); }
  glm::vec2 screen() const { return glm::vec2(GetParam().width, GetParam().height); }
};

TEST_P(MenuShapes, TheMainMenuFitsWithNothingOverlapping) {
  store.setInt("ShowRateDialog", 1);
  openMenu("MainMenu");
  // The menu runs for two frames before its pieces are measured.
  frames(2);
  const auto faults = UiShapeFaults(*engine, screen());
  EXPECT_TRUE(faults.empty()) << Join(faults);
}

// Makes one test of each shape, with names from ScreenSizeTestName.
INSTANTIATE_TEST_SUITE_P(Screens, MenuShapes, kShapes, ScreenSizeTestName);

class LevelShapes : public LevelFixture, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  LevelShapes() { engine::Screen::setSize(GetParam().width, GetParam().height); }
  ~LevelShapes() override { engine::Screen::setSize(1920, 1080); }
  glm::vec2 screen() const { return glm::vec2(GetParam().width, GetParam().height); }
};

TEST_P(LevelShapes, Level1sDrivingHudFitsWithNothingOverlapping) {
  openLevel1();
  // OK is pressed first because the driving HUD is what gets measured.
  pressOk();
  frames(2);
  const auto faults = UiShapeFaults(*engine, screen());
  EXPECT_TRUE(faults.empty()) << Join(faults);
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelShapes, kShapes, ScreenSizeTestName);

}  // namespace
