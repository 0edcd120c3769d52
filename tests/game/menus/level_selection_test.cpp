// The level selection: lock markers from the stored progress, the level and back buttons, and
// the scrolling map that leads to the environment screen.
#include <gtest/gtest.h>

#include <ostream>

#include "game_state/level_stars.h"
#include "game_state/settings_keys.h"
#include "menus/level_selection_script.h"
#include "menus/level_selection_script_scroll.h"
#include "platform/engine/engine.h"
#include "platform/ui/widgets.h"
#include "support/menu_fixture.h"

using namespace testing_support;
namespace keys = game::keys;

namespace {

// Tests put progress into the store first and call openMenu afterwards, so they check what the
// screen makes of stored progress when it starts. LevelSelectionLocks builds on this fixture to
// run the same checks over several totals.
class LevelSelection : public MenuFixture {
 protected:
  // Levels count from 1 in the object names, while LevelButtonClicked takes an index from 0 to 14.
  // Level 15 is therefore index 14.
  std::string lock(int level) { return "/Canvas/Locks/Lock" + std::to_string(level); }
  std::string level(int n) { return "/Canvas/Levels/Level" + std::to_string(n); }
  // The fallback of -1 matches no level, so a key that was never written cannot pass for a
  // recorded one.
  int current() { return store.getInt(keys::CurrentLevel, -1); }
};

struct LockCase {
  int totalLevels;  // 0: never stored
  // Stops at 15 even when more is stored, because the screens have fifteen levels.
  int open;         // levels 1..open without a marker
  // Follows the stored total and not the open count: 16 stored gives 16 here with 15 open, and
  // nothing stored gives 1.
  int current;      // "CurrentLevel" once the screen is open
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside LockCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const LockCase& c, std::ostream* os) {
  *os << "totalLevels " << c.totalLevels;
}

// Both TEST_P bodies below belong to this suite, so a case added to the list runs against the
// level selection and the map alike.
class LevelSelectionLocks : public LevelSelection,
                            public ::testing::WithParamInterface<LockCase> {};

TEST_P(LevelSelectionLocks, MarkersCoverEveryLevelAboveTheUnlockedOnes) {
  const LockCase& c = GetParam();
  // A total of 0 leaves the key absent instead of storing a zero, which makes the first case a
  // player with no progress.
  if (c.totalLevels) store.setInt(keys::totalLevels, c.totalLevels);
  openMenu("LevelSelection");
  // With a total of 4, markers 1 to 4 must be hidden and 5 to 15 shown.
  for (int n = 1; n <= 15; ++n) EXPECT_EQ(shown(lock(n)), n > c.open) << "level " << n;
  EXPECT_EQ(current(), c.current);
}

INSTANTIATE_TEST_SUITE_P(Progress, LevelSelectionLocks,
                         ::testing::Values(LockCase{0, 1, 1}, LockCase{1, 1, 1}, LockCase{4, 4, 4},
                                           LockCase{15, 15, 15}, LockCase{16, 15, 16}),
                         [](const auto& info) {
                           // Test names must be unique within a suite, so no two cases may share a
                           // totalLevels.
                           return "Total" + std::to_string(info.param.totalLevels);
                         });

TEST_F(LevelSelection, APressOnALockedLevelLandsOnItsMarkerAndChangesNothing) {
  store.setInt(keys::totalLevels, 4);
  openMenu("LevelSelection");
  const int before = clicks();
  EXPECT_FALSE(tap(level(7))) << "the marker lies over the button";
  // A load started by mistake would show only after some frames, so the scene is checked after a
  // short wait.
  frames(5);
  EXPECT_EQ(current(), 4);
  EXPECT_FALSE(shown("/Canvas/LoadingPanel"));
  EXPECT_EQ(activeScene(), "LevelSelection");
  EXPECT_EQ(clicks(), before);
}

TEST_F(LevelSelection, AnOpenLevelIsRecordedAndLeadsToTheBusShopBehindTheLoadingPanel) {
  store.setInt(keys::totalLevels, 9);
  openMenu("LevelSelection");
  // Confirms the starting value, so that the 7 read below can only come from the tap.
  ASSERT_EQ(current(), 9);
  EXPECT_TRUE(tap(level(7)));
  EXPECT_EQ(current(), 7);
  EXPECT_TRUE(shown("/Canvas/LoadingPanel"));
  EXPECT_EQ(clicks(), 1);
  ASSERT_TRUE(framesUntil([&] { return activeScene() == "BusSelection"; }, 120));
  EXPECT_EQ(current(), 7) << "the shop gets the level, not the level scene";
}

TEST_F(LevelSelection, ALevelOutsideTheFifteenIsRefusedWithALine) {
  openMenu("LevelSelection");
  auto* script = engine->findObjectOfType<game::LevelSelectionScript>();
  ASSERT_NE(script, nullptr);
  // Calls the handler directly, since the screen's own buttons stand for levels 1 to 15. The
  // values -1 and 15 are the nearest ones outside 0..14.
  for (int bad : {-1, 15, 99}) script->LevelButtonClicked(bad);
  frames(3);
  EXPECT_EQ(current(), 1);
  EXPECT_FALSE(shown("/Canvas/LoadingPanel"));
  EXPECT_TRUE(logs.containsText("a level button passed 15, not 0..14"));
}

TEST_F(LevelSelection, BackShowsAnInterstitialAndReturnsToTheMainMenu) {
  openMenuWithAds("LevelSelection");
  loadInterstitial();
  EXPECT_TRUE(tap("/Canvas/BackButton"));
  EXPECT_TRUE(shown("/Canvas/LoadingPanel"));
  ASSERT_TRUE(framesUntil([&] { return activeScene() == "MainMenu"; }, 120));
  // Checked after the scene has changed, so the ad must outlast the screen that asked for it.
  EXPECT_TRUE(interstitialUp());
}

TEST_F(LevelSelection, StartSetsTheTimeScaleBackToOneAndTheMapButtonOpensTheMap) {
  // Has to come before openMenu: the screen's start is what puts a stopped clock back to 1.
  engine->setTimeScale(0.f);
  openMenu("LevelSelection");
  EXPECT_FLOAT_EQ(engine->clock().timeScale, 1.f);
  EXPECT_TRUE(tap("/Canvas/MapButton"));
  frames(1);
  EXPECT_EQ(activeScene(), "LevelSelectionScroll");
}

TEST_F(LevelSelection, MapLevelShowsTheLoadingPictureAndOpensTheEnvironmentScreen) {
  store.setInt(keys::totalLevels, 12);
  openMenu("LevelSelectionScroll");
  // The map switches the image component on and off, so the test reads its enabled flag and does
  // not ask whether the object is shown.
  auto* picture = at("/Canvas/Loading").getComponent<ui::Image>();
  ASSERT_FALSE(picture->enabled());
  EXPECT_TRUE(tap(level(12)));
  EXPECT_EQ(current(), 12);
  EXPECT_TRUE(picture->enabled());
  EXPECT_EQ(clicks(), 1);
  frames(1);
  EXPECT_EQ(activeScene(), "Environment Selection");
}

// The map is a second way to the same levels: it honours "totalLevels" exactly as the level
// selection does.
TEST_P(LevelSelectionLocks, TheMapMarksAndBlocksTheSameLevels) {
  const LockCase& c = GetParam();
  if (c.totalLevels) store.setInt(keys::totalLevels, c.totalLevels);
  openMenu("LevelSelectionScroll");
  for (int n = 1; n <= 15; ++n) EXPECT_EQ(shown(lock(n)), n > c.open) << "level " << n;
  // With all fifteen open there is no locked level to press; c.open + 1 would be 16.
  if (c.open < 15) {
    // The lowest locked level is the edge of the rule: a total of 4 tries level 5 here and level 4
    // below.
    EXPECT_FALSE(tap(level(c.open + 1))) << "the marker lies over the button";
    frames(2);
    EXPECT_EQ(activeScene(), "LevelSelectionScroll");
    EXPECT_EQ(clicks(), 0);
  }
  EXPECT_TRUE(tap(level(c.open)));
  frames(1);
  EXPECT_EQ(activeScene(), "Environment Selection");
}

TEST_F(LevelSelection, TheMapButtonLeadsToALockedMapNotAroundTheLocks) {
  store.setInt(keys::totalLevels, 3);
  openMenu("LevelSelection");
  ASSERT_TRUE(tap("/Canvas/MapButton"));
  frames(1);
  ASSERT_EQ(activeScene(), "LevelSelectionScroll");
  EXPECT_FALSE(tap(level(9)));
  frames(2);
  EXPECT_EQ(activeScene(), "LevelSelectionScroll");
  // Opening with a total of 3 recorded level 3, and the blocked press on 9 must leave that alone.
  EXPECT_EQ(current(), 3);
}

// Ways out pressed in one frame: the first wins and one scene loads. (Once the loading panel is
// up it takes the presses itself; the map opens without one.)
TEST_F(LevelSelection, TwoLeaveButtonsInOneFrameLoadOneScene) {
  store.setInt(keys::totalLevels, 5);
  openMenuWithAds("LevelSelection");
  // Opening the menu activates scenes too, so only the difference from this count says how many
  // the presses loaded.
  const auto before = engine->scenes().activations();
  EXPECT_TRUE(tap("/Canvas/MapButton"));
  // The tap still reaches its button and returns true; it is the button's action that must do
  // nothing once the map has been chosen.
  EXPECT_TRUE(tap(level(2)));
  EXPECT_TRUE(tap("/Canvas/BackButton"));
  EXPECT_FALSE(shown("/Canvas/LoadingPanel"));
  // Long enough for a wrongly queued second load to show up in the count.
  frames(30);
  EXPECT_EQ(activeScene(), "LevelSelectionScroll");
  EXPECT_EQ(engine->scenes().activations(), before + 1);
  EXPECT_EQ(current(), 5) << "the later presses stored nothing";
  EXPECT_EQ(clicks(), 1);
}

TEST_F(LevelSelection, AFailedLoadTakesThePanelDownAndTheScreenStaysUsable) {
  // The JSON breaks off in the middle, so the press starts a load that cannot succeed.
  writeScene("BusSelection", "{ \"scene\": ");
  openMenu("LevelSelection");
  ASSERT_TRUE(tap(level(1)));
  EXPECT_TRUE(shown("/Canvas/LoadingPanel"));
  frames(10);
  EXPECT_EQ(activeScene(), "LevelSelection");
  EXPECT_FALSE(shown("/Canvas/LoadingPanel"));
  EXPECT_EQ(logLinesWith("Scene load failed"), 1);
  EXPECT_TRUE(tap("/Canvas/BackButton")) << "the screen is live again";
  ASSERT_TRUE(framesUntil([&] { return activeScene() == "MainMenu"; }, 120));
}

TEST_F(LevelSelection, MapBackOpensTheMainMenuAtOnce) {
  openMenu("LevelSelectionScroll");
  EXPECT_TRUE(tap("/Canvas/BackButton"));
  EXPECT_EQ(clicks(), 1);
  frames(1);
  EXPECT_EQ(activeScene(), "MainMenu");
}

TEST_F(LevelSelection, EachLevelShowsItsBestStarsAndItsKind) {
  store.setInt(keys::totalLevels, 4);
  store.setInt(game::starsKey(1), 1);
  store.setInt(game::starsKey(2), 3);
  store.setInt(game::starsKey(3), 9);  // damaged: shown as the most there is
  openMenu("LevelSelection");
  // A child without an Image yields "(none)", so a missing picture fails as a plain mismatch
  // instead of a null access.
  auto picture = [&](int n, std::string_view child) {
    auto* image = at(level(n) + "/" + std::string(child)).getComponent<ui::Image>();
    return image ? image->picture : std::string("(none)");
  };
  // Rows are levels 1 to 4 and columns are stars 1 to 3. Level 3 stores 9 but fills three stars
  // like level 2, and level 4 has no stored stars, so its row is empty.
  const char* expected[4][3] = {{"star", "star_empty", "star_empty"},
                                {"star", "star", "star"},
                                {"star", "star", "star"},
                                {"star_empty", "star_empty", "star_empty"}};
  for (int n = 1; n <= 4; ++n)
    for (int i = 1; i <= 3; ++i)
      EXPECT_EQ(picture(n, "Stars/Star" + std::to_string(i)), expected[n - 1][i - 1]) << n;
  EXPECT_EQ(picture(1, "Kind"), "kind_stunt");
  EXPECT_EQ(picture(3, "Kind"), "kind_trial");
  EXPECT_EQ(picture(4, "Kind"), "kind_parking");
  // Level 5 is locked with a total of 4, and its kind picture must be set all the same.
  EXPECT_EQ(picture(5, "Kind"), "kind_passenger");
  EXPECT_TRUE(tap(level(2)));  // the badges take no taps from the button
}

}  // namespace
