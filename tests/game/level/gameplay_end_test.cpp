// How a run ends: payment and unlock, the three dialogs and whether they freeze the level, a
// level without time, and the nitro button.
#include <gtest/gtest.h>

#include <ostream>

#include <optional>

#include "game/level/level_fixture.h"
#include "game_state/settings_keys.h"
#include "level/objective_dialog_script.h"
#include "level/vehicle_input.h"
#include "platform/ads_sdk/overlay.h"
#include "platform/audio/audio.h"
#include "platform/ui/pointers.h"

using namespace testing_support;
using game::GameplayScript;

namespace {

// Ends runs of a small level, mainly by calling the gameplay object's methods directly, and checks
// what follows: cash and unlocked levels in the store, the dialog, the clock and the sounds. The
// first end raises isGameComplete, and a later end in the same run changes neither the payment nor
// the outcome. The objective dialog holds a new level frozen, so a test that needs it running
// presses OK first. Further tests cover the time limit, the revive dialog and the nitro throttle.
struct PayCase {
  const char* name;
  std::optional<int> currentLevel;  // none: never stored
  int totalLevels;
  int cashBefore;
  // The expected text, 500 per level without the cash already held: level 7 gives 3500 even when
  // the player had 100.
  const char* reward;
  int cashAfter;
  int totalLevelsAfter;
};

void PrintTo(const PayCase& c, std::ostream* os) {
  *os << c.name;
}

class LevelPayment : public LevelFixture, public ::testing::WithParamInterface<PayCase> {};

TEST_P(LevelPayment, CompletionPaysFiveHundredPerLevelAndUnlocksOnlyFromTheNewestLevel) {
  const PayCase c = GetParam();
  // An absent level leaves the key unset, which is not the same as storing 0; such a run counts as
  // level 1.
  if (c.currentLevel) store.setInt(game::keys::CurrentLevel, *c.currentLevel);
  store.setInt(game::keys::totalLevels, c.totalLevels);
  store.setInt(game::keys::UserCash, c.cashBefore);
  openScene("Mini", MiniLevel());
  pressOk();
  frames(3);
  gameplay().ShowGameComplete();
  EXPECT_EQ(gameplay().RewardText->text, c.reward);
  EXPECT_EQ(store.getInt(game::keys::UserCash), c.cashAfter);
  EXPECT_EQ(store.getInt(game::keys::totalLevels), c.totalLevelsAfter);

  gameplay().ShowGameComplete();  // a second finish trigger in the same run
  EXPECT_EQ(store.getInt(game::keys::UserCash), c.cashAfter) << "paid once per run";
  EXPECT_EQ(store.getInt(game::keys::totalLevels), c.totalLevelsAfter);
}

// Level7Newest: 7 * 500 = 3500, plus the 100 held makes 3600, and since 7 is also the newest level
// the total moves to 8. With 9 levels open the same win pays but unlocks nothing. CashNearTheTop:
// 2147483000 + 1000 would pass the largest int, so the cash stops at 2147483647; level 2 is not
// the newest of 1, so the total stays 1.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelPayment,
    ::testing::Values(PayCase{"Level7Newest", 7, 7, 100, "3500", 3600, 8},
                      PayCase{"Level7Replayed", 7, 9, 0, "3500", 3500, 9},
                      PayCase{"Level3WhileFiveOpen", 3, 5, 0, "1500", 1500, 5},
                      PayCase{"NoCurrentLevel", std::nullopt, 1, 0, "500", 500, 2},
                      PayCase{"Level15Newest", 15, 15, 0, "7500", 7500, 16},
                      PayCase{"CashNearTheTop", 2, 1, 2147483000, "1000", 2147483647, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct EndCase {
  const char* name;
  // A pointer to the method that ends the run, so that one test body serves all three endings.
  void (GameplayScript::*end)();
  const char* dialog;
  float timeScale;
  const char* jingle;
};

void PrintTo(const EndCase& c, std::ostream* os) {
  *os << c.name;
}

class LevelEnd : public LevelFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(LevelEnd, EachEndShowsItsDialogHidesTheDrivingAndFreezesUnlessComplete) {
  const EndCase c = GetParam();
  openScene("Mini", MiniLevel());
  pressOk();
  frames(2);
  // Forgets the sounds of opening and starting the level, so the checks below hear only those of
  // the ending.
  audio::clearPlayedForTests();
  (gameplay().*c.end)();
  frames(1);
  EXPECT_TRUE(GameplayScript::isGameComplete);
  EXPECT_TRUE(shown(std::string("HUDCanvas/") + c.dialog));
  EXPECT_FLOAT_EQ(timeScale(), c.timeScale);
  EXPECT_FALSE(shown("HUDCanvas/Accelerator"));
  EXPECT_FALSE(gameplay().livesPanel()->shownInScene());
  EXPECT_TRUE(gameplay().nativead->shownInScene());
  EXPECT_TRUE(Heard("stop engine"));
  EXPECT_TRUE(Heard(c.jingle));

  const double before = engine->clock().time;
  frames(10);
  // Comparing two booleans tests both directions: the clock must advance at scale 1 and stand
  // still at scale 0.
  EXPECT_EQ(engine->clock().time > before, c.timeScale > 0.f) << "the level behind the dialog";
}

INSTANTIATE_TEST_SUITE_P(Ends, LevelEnd,
                         ::testing::Values(EndCase{"Complete", &GameplayScript::ShowGameComplete,
                                                   "GameCompleteDialog", 1.f, "level_complete"},
                                           EndCase{"Failed", &GameplayScript::ShowGameOver,
                                                   "GameFailDialog", 0.f, "level_fail"},
                                           EndCase{"OutOfFuel", &GameplayScript::ShowOutOfFuel,
                                                   "OutOfFuelDialog", 0.f, "level_fail"}),
                         [](const auto& info) { return std::string(info.param.name); });

// TEST_F gives this fixture no parameter, so GetParam() must not be called here or in the LevelEnd
// tests below.
TEST_F(LevelEnd, TheFirstEndOfARunWins) {
  openScene("Mini", MiniLevel());
  pressOk();
  gameplay().ShowGameOver();
  const int cash = store.getInt(game::keys::UserCash);
  gameplay().ShowGameComplete();
  EXPECT_EQ(store.getInt(game::keys::UserCash), cash) << "a failed run is not paid";
  EXPECT_FALSE(shown("HUDCanvas/GameCompleteDialog"));
  EXPECT_FLOAT_EQ(timeScale(), 0.f);
}

TEST_F(LevelEnd, CompletionLogsTheStoredTime) {
  openScene("Mini", MiniLevel());
  pressOk();
  frames(30);
  // No frame runs between this read and the completion, so the logged time must be this same
  // value.
  const float t = store.getFloat(game::keys::Time, -1.f);
  EXPECT_FLOAT_EQ(t, static_cast<float>(engine->clock().physicsTime));
  EXPECT_GT(t, 0.f);
  gameplay().ShowGameComplete();
  char expected[32];
  // %g keeps at most six significant digits and drops trailing zeros, so 0.50 is looked for as
  // 0.5.
  std::snprintf(expected, sizeof expected, "%g", t);
  EXPECT_EQ(logCount(expected), 1) << expected;
}

TEST_F(LevelEnd, ALevelWithoutTimeFailsOnItsFirstFrameAndOkDoesNotUnfreezeIt) {
  openScene("Mini", MiniLevel(1, R"("Controller": { "GameplayScript": { "LevelTime": 0 } })"));
  EXPECT_TRUE(shown("HUDCanvas/GameFailDialog"));
  EXPECT_FLOAT_EQ(timeScale(), 0.f);
  EXPECT_FALSE(ui::tap(hud("HUDCanvas/ObjectiveDialog/OkButton"))) << "the result covers it";
  // Pressed all the same (a key, or in the frame the result opened):
  auto* objective = engine->findObjectOfType<game::ObjectiveDialogScript>();
  ASSERT_NE(objective, nullptr);
  // The direct call skips the tap's check for what lies on top, so the handler itself must leave
  // the ended run frozen.
  objective->OkButtonClicked();
  frames(1);
  EXPECT_FLOAT_EQ(timeScale(), 0.f);
  EXPECT_FALSE(shown("HUDCanvas/Accelerator"));
  EXPECT_FALSE(shown("HUDCanvas/ObjectiveDialog"));
}

TEST_F(LevelEnd, TheTimeCheckWaitsWhileTheGameIsPaused) {
  openScene("Mini", MiniLevel());
  pressOk();
  game::PauseMenuScriptShared::isGamePaused = true;
  // With no time left, an unpaused frame fails the run. The pause flag alone holds that back for
  // two frames, and one frame after it clears the fail dialog is up.
  gameplay().currentTime = 0.f;
  frames(2);
  EXPECT_FALSE(GameplayScript::isGameComplete);
  game::PauseMenuScriptShared::isGamePaused = false;
  frames(1);
  EXPECT_TRUE(shown("HUDCanvas/GameFailDialog"));
}

TEST_F(LevelEnd, TheReviveDialogsYesPlaysARewardedVideoAndNoGivesUpTheRun) {
  openSceneWithAds("Mini", MiniLevel());
  frames(60);  // the service's first rewarded video has loaded
  pressOk();
  ASSERT_TRUE(gameplay().reviveDialogYesButton);
  ASSERT_TRUE(gameplay().reviveDialogNoButton);
  hud("HUDCanvas/ReviveDialog").setShown(true);  // a fall with no lives left
  tap("HUDCanvas/ReviveDialog/Panel/YesButton");
  frames(1);
  auto overlay = ads_sdk::currentOverlay();
  ASSERT_TRUE(overlay.has_value());
  EXPECT_EQ(overlay->kind, ads_sdk::AdKind::Rewarded);
  ads_sdk::closeOverlay();
  frames(2);
  tap("HUDCanvas/ReviveDialog/Panel/NoButton");
  // The run's endings hide the lives panel, so here the hidden panel is the sign that the run was
  // given up.
  EXPECT_FALSE(gameplay().livesPanel()->shownInScene());
}

TEST_F(LevelEnd, TheNitroButtonHoldsFullThrottleUntilReleased) {
  openScene("Mini", MiniLevel());
  pressOk();
  auto* in = engine->findObjectOfType<game::VehicleInput>();
  ASSERT_NE(in, nullptr);
  gameplay().NitroButtonClickedDown();
  frames(5);
  EXPECT_FLOAT_EQ(in->throttleInput, 1.f);
  gameplay().NitroButtonClickedUp();
  // No frame runs after the release, so the release call itself must bring the throttle back to 0.
  EXPECT_FLOAT_EQ(in->throttleInput, 0.f);
}

}  // namespace
