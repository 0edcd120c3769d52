// The mode screen's choice as the level selection honours it: the player taps a mode, the level
// selection opens, and only the levels of that mode can be pressed, packed at the grid's start.
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <string>
#include <vector>

#include "game_state/settings_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/screen.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/ui_list.h"
#include "platform/ui/widgets.h"
#include "support/menu_fixture.h"

using namespace testing_support;
namespace keys = game::keys;

namespace {

class ModeFilter : public MenuFixture {
 protected:
  ModeFilter() {
    namespace fs = std::filesystem;
    fs::copy_file(fs::path(COACHLINE_ASSET_DIR "/scenes/ModeSelection.json"),
                  dir / "scenes" / "ModeSelection.json", fs::copy_options::overwrite_existing);
  }
  // The levels whose button a press reaches (not hidden, not under a lock marker).
  std::vector<int> pressable() {
    std::vector<ui::UiElement> list;
    ui::collectUi(*engine, glm::vec2(engine::Screen::width(), engine::Screen::height()), list);
    std::vector<int> levels;
    for (int n = 1; n <= 15; ++n) {
      const ui::UiElement* e =
          ui::findElement(list, at("/Canvas/Levels/Level" + std::to_string(n)));
      if (e && ui::hitTest(list, ui::elementCentre(*e)).controls.button == e->button)
        levels.push_back(n);
    }
    return levels;
  }
  void chooseMode(const char* button) {
    openMenu("ModeSelection");
    ASSERT_TRUE(tap(std::string("/Canvas/") + button));
    ASSERT_TRUE(framesUntil([&] { return activeScene() == "LevelSelection"; }, 120));
    frames(1);
  }
  std::string title() { return at("/Canvas/Title").getComponent<ui::Text>()->text; }
};

struct ModeCase {
  const char* button;
  int stored;
  std::vector<int> levels;
  const char* title;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
  *os << c.button;
}

class ModeFilterCases : public ModeFilter, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeFilterCases, TheTappedModeLeavesOnlyItsLevelsToPress) {
  const ModeCase& c = GetParam();
  store.setInt(keys::totalLevels, 16);  // every level open: only the mode decides
  chooseMode(c.button);
  EXPECT_EQ(store.getInt(keys::SelectedMode, 0), c.stored);
  EXPECT_EQ(pressable(), c.levels);
  EXPECT_EQ(title(), c.title);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModeFilterCases,
    ::testing::Values(ModeCase{"FreeModeButton",
                               1,
                               {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
                               "SELECT LEVEL"},
                      ModeCase{"TimeTrialButton", 2, {3, 8, 12, 15}, "TIME TRIAL LEVELS"},
                      ModeCase{"ArcadeButton", 3, {1, 2, 4, 6, 7, 10, 11, 14}, "ARCADE LEVELS"}),
    [](const auto& info) { return std::string(info.param.button); });

TEST_F(ModeFilter, LocksStayAsProgressSetsThemAndMoveWithTheirLevel) {
  store.setInt(keys::totalLevels, 8);  // trials 3 and 8 open, 12 and 15 locked
  chooseMode("TimeTrialButton");
  EXPECT_EQ(pressable(), (std::vector<int>{3, 8}));
  for (int n : {12, 15}) {
    EXPECT_TRUE(shown("/Canvas/Levels/Level" + std::to_string(n)));
    EXPECT_TRUE(shown("/Canvas/Locks/Lock" + std::to_string(n))) << n;
  }
  EXPECT_FALSE(shown("/Canvas/Locks/Lock9")) << "a level the mode hides takes its marker along";
  // Packed: level 3 takes the first place of the grid, where level 1 stood.
  const auto place = [&](const std::string& path) {
    return at(path).getComponent<ui::UiRect>()->position;
  };
  EXPECT_EQ(place("/Canvas/Levels/Level3"), glm::vec2(-560, 160));
  EXPECT_EQ(place("/Canvas/Locks/Lock15"), place("/Canvas/Levels/Level15"));
  // The level keeps its own number when pressed.
  ASSERT_TRUE(tap("/Canvas/Levels/Level8"));
  EXPECT_EQ(store.getInt(keys::CurrentLevel, 0), 8);
}

TEST_F(ModeFilter, ATrialPlayerWithNoTrialOpenIsToldWhichLevelToWin) {
  chooseMode("TimeTrialButton");  // a new player: only level 1 is open
  EXPECT_TRUE(pressable().empty());
  EXPECT_EQ(title(), "TIME TRIAL OPENS AFTER LEVEL 2");
  ASSERT_TRUE(tap("/Canvas/BackButton")) << "the way out stays";
}

TEST_F(ModeFilter, AnUnknownStoredModeOffersEveryLevel) {
  store.setInt(keys::totalLevels, 16);
  store.setInt(keys::SelectedMode, 42);
  openMenu("LevelSelection");
  EXPECT_EQ(pressable().size(), 15u);
}

TEST_F(ModeFilter, TheMapHidesTheOtherModesLevelsInPlace) {
  store.setInt(keys::totalLevels, 16);
  store.setInt(keys::SelectedMode, 2);
  openMenu("LevelSelectionScroll");
  EXPECT_EQ(pressable(), (std::vector<int>{3, 8, 12, 15}));
}

}  // namespace
