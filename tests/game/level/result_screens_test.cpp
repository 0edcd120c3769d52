// The buttons of the result dialogs: where they lead, what they store, the time scale they
// leave, and a button pressed twice.
#include <gtest/gtest.h>

#include <ostream>

#include <optional>

#include "game/level/level_fixture.h"
#include "game_state/settings_keys.h"
#include "level/game_complete_script.h"

using namespace testing_support;

namespace {

// Checks how the buttons of the result dialogs end a level. A test opens a level, closes the
// objective dialog with pressOk(), raises a result dialog through the gameplay script, then
// presses a button and runs a frame or two before it reads the active scene. What must outlive the
// scene change is read back from the settings store and from the static members of the gameplay
// script. Two tables of cases drive the parameterised tests; the plain tests cover repeated
// presses, a restart and a level opened by name.
class LevelResults : public LevelFixture {};

struct NextCase {
  // Empty leaves the key unwritten. That case expects 2 to be stored, the same as if level 1 had
  // just been played.
  std::optional<int> currentLevel;
  int stored;
  const char* scene;
};

void PrintTo(const NextCase& c, std::ostream* os) {
  *os << c.scene;
}

class LevelResultNext : public LevelFixture, public ::testing::WithParamInterface<NextCase> {};

TEST_P(LevelResultNext, NextStoresTheFollowingLevelAndLoadsItAtFullSpeed) {
  const NextCase c = GetParam();
  if (c.currentLevel) store.setInt(game::keys::CurrentLevel, *c.currentLevel);
  openScene("Mini", MiniLevel());
  pressOk();
  gameplay().ShowGameComplete();
  engine->setTimeScale(0.f);  // whatever froze it, the next level runs
  tap("HUDCanvas/GameCompleteDialog/NextButton");
  frames(1);
  EXPECT_EQ(store.getInt(game::keys::CurrentLevel), c.stored);
  EXPECT_EQ(activeScene(), c.scene);
  EXPECT_FLOAT_EQ(timeScale(), 1.f);
}

// The case that starts at 15 still stores 16, although no scene follows and the main menu opens
// instead. The scene doubles as the test name, so no two cases may share a scene.
INSTANTIATE_TEST_SUITE_P(Levels, LevelResultNext,
                         ::testing::Values(NextCase{4, 5, "Level5"}, NextCase{15, 16, "MainMenu"},
                                           NextCase{std::nullopt, 2, "Level2"}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(LevelResults, NextPressedTwiceInOneFrameMovesOnOneLevel) {
  store.setInt(game::keys::CurrentLevel, 4);
  openScene("Mini", MiniLevel());
  pressOk();
  gameplay().ShowGameComplete();
  auto* complete = engine->findObjectOfType<game::GameCompleteScript>();
  // The handlers are called directly with no frame between them, so all three arrive before the
  // load is checked. Only the first may count: a second step would store 6, and the home press
  // would lead to the main menu instead of Level5.
  complete->NextButtonClicked();
  complete->NextButtonClicked();
  complete->HomeButtonClicked();
  frames(1);
  EXPECT_EQ(store.getInt(game::keys::CurrentLevel), 5);
  EXPECT_EQ(activeScene(), "Level5");
}

enum class End { Complete, Failed, OutOfFuel };

struct LeaveCase {
  const char* name;
  End end;
  const char* button;  // under HUDCanvas
  const char* scene;
  // Asks caused by the button press alone, not the total since the scene opened.
  int interstitials;
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
  *os << c.name;
}

class LevelResultLeave : public LevelFixture, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LevelResultLeave, EachButtonLeavesAtFullSpeedAskingForAnAdWhereTheGameDoes) {
  const LeaveCase c = GetParam();
  openSceneWithAds("Mini", MiniLevel());
  pressOk();
  switch (c.end) {
    case End::Complete:
      gameplay().ShowGameComplete();
      break;
    case End::Failed:
      gameplay().ShowGameOver();
      break;
    case End::OutOfFuel:
      gameplay().ShowOutOfFuel();
      break;
  }
  // Taken after the dialog is up, so asks made while opening the level or the dialog drop out of
  // the difference.
  const int asks = interstitialAsks();
  tap(std::string("HUDCanvas/") + c.button);
  frames(1);
  EXPECT_EQ(activeScene(), c.scene);
  // A level opens stopped under its objective dialog.
  EXPECT_FLOAT_EQ(timeScale(), std::string(c.scene) == "MainMenu" ? 1.f : 0.f);
  EXPECT_EQ(interstitialAsks() - asks, c.interstitials);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, LevelResultLeave,
    ::testing::Values(
        LeaveCase{"CompleteHome", End::Complete, "GameCompleteDialog/HomeButton", "MainMenu", 0},
        LeaveCase{"FailRestart", End::Failed, "GameFailDialog/RestartButton", "Mini", 1},
        LeaveCase{"FailHome", End::Failed, "GameFailDialog/HomeButton", "MainMenu", 1},
        LeaveCase{"OutOfFuelRestart", End::OutOfFuel, "OutOfFuelDialog/RestartButton", "Mini", 1},
        LeaveCase{"OutOfFuelHome", End::OutOfFuel, "OutOfFuelDialog/HomeButton", "MainMenu", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelResults, RestartAfterAFailBeginsLevel1AgainWithTwoLivesAndTheObjective) {
  openLevel1();
  pressOk();
  // Zero lives before the fail makes the 2 after the restart a real refill, not a value left over.
  game::GameplayScript::totalLifes = 0;
  gameplay().ShowGameOver();
  tap("HUDCanvas/GameFailDialog/RestartButton");
  frames(2);
  EXPECT_EQ(activeScene(), "Level1");
  EXPECT_EQ(game::GameplayScript::totalLifes, 2);
  EXPECT_FALSE(game::GameplayScript::isGameComplete);
  EXPECT_TRUE(shown("HUDCanvas/ObjectiveDialog"));
  EXPECT_FALSE(shown("HUDCanvas/GameFailDialog"));
  EXPECT_FLOAT_EQ(timeScale(), 0.f) << "stopped under the objective";
  pressOk();
  EXPECT_FLOAT_EQ(timeScale(), 1.f);
}

// Started with --scene LevelN, after a run in the menus left another level as the current one.
TEST_F(LevelResults, ALevelOpenedByNameIsTheCurrentLevelForItsPayAndItsNext) {
  // The stale 7 must lose to the scene's name. Opening Level3 stores 3, so the pay is three times
  // kPayPerLevel and the next button leads to Level4, where the old value would have given Level8.
  store.setInt(game::keys::CurrentLevel, 7);
  store.setInt(game::keys::UserCash, 0);
  openSceneWithAds("Level3", MiniLevel());
  EXPECT_EQ(store.getInt(game::keys::CurrentLevel), 3);
  pressOk();
  gameplay().ShowGameComplete();
  EXPECT_EQ(store.getInt(game::keys::UserCash), 3 * game::GameplayScript::kPayPerLevel);
  tap("HUDCanvas/GameCompleteDialog/NextButton");
  frames(1);
  EXPECT_EQ(activeScene(), "Level4");
}

}  // namespace
