// The bots' watchdog in a level: a frozen level with nothing to answer, and a screen where no
// control can be reached, each end the run with status 3 and one "stuck:" line; a level paused
// or ended the ordinary way goes on.
#include <gtest/gtest.h>

#include <string>

#include "app/watchdog.h"
#include "game/level/level_fixture.h"

using namespace testing_support;

namespace {

class LevelWatchdog : public LevelFixture {
 protected:
  LevelWatchdog() { engine->addSubsystem(&watchdog); }
  ~LevelWatchdog() override { engine->removeSubsystem(&watchdog); }
  void seconds(double s) { frames(static_cast<int>(s * 60)); }
  std::string stuckLine() const {
    for (const std::string& line : logs.lines())
      if (line.rfind("stuck:", 0) == 0) return line;
    return "";
  }

  game::Watchdog watchdog;
};

TEST_F(LevelWatchdog, AFrozenLevelWithNoDialogUpIsStuck) {
  openScene("Mini", MiniLevel());
  pressOk();
  engine->setTimeScale(0.f);  // as a game-over call that never comes would leave it
  seconds(game::Watchdog::kFrozenSeconds - 0.5);
  EXPECT_FALSE(watchdog.stuck());
  seconds(1.0);
  ASSERT_TRUE(watchdog.stuck());
  EXPECT_TRUE(engine->quitRequested());
  EXPECT_EQ(engine->exitCode(), 3);
  EXPECT_EQ(stuckLine().rfind("stuck: scene Mini, dialogs none, at ", 0), 0u) << stuckLine();
  EXPECT_NE(stuckLine().find(": the level is frozen with no live dialog"), std::string::npos);
}

TEST_F(LevelWatchdog, PausedOrEndedLevelsAreFrozenWithALiveDialog) {
  openScene("Mini", MiniLevel());
  pressOk();
  tap("HUDCanvas/Pause");
  ASSERT_TRUE(shown("HUDCanvas/PauseDialog"));
  ASSERT_FLOAT_EQ(timeScale(), 0.f);
  seconds(35.0);
  EXPECT_FALSE(watchdog.stuck()) << stuckLine();
  tap("HUDCanvas/PauseDialog/ResumeButton");
  gameplay().ShowGameOver();
  seconds(35.0);
  EXPECT_FALSE(watchdog.stuck()) << stuckLine();
}

TEST_F(LevelWatchdog, AResultUnderAnotherDialogsFullScreenCoverIsNotLive) {
  openScene("Mini", MiniLevel());
  pressOk();
  gameplay().ShowGameOver();
  // A full-screen panel over the result with no button of its own: nothing can be pressed.
  hud("HUDCanvas/ReviveDialog").setShown(true);
  hud("HUDCanvas/ReviveDialog/Panel").setShown(false);
  seconds(game::Watchdog::kFrozenSeconds + 0.5);
  ASSERT_TRUE(watchdog.stuck());
  EXPECT_NE(stuckLine().find("dialogs GameFailDialog, ReviveDialog"), std::string::npos)
      << stuckLine();
}

TEST_F(LevelWatchdog, NoReachableControlFor30SecondsIsStuck) {
  openScene("Mini", MiniLevel());
  pressOk();
  hud("HUDCanvas").setShown(false);  // the level runs on, but nothing is left to press
  seconds(game::Watchdog::kNoControlSeconds - 1.0);
  EXPECT_FALSE(watchdog.stuck());
  seconds(1.5);
  ASSERT_TRUE(watchdog.stuck());
  EXPECT_EQ(engine->exitCode(), 3);
  EXPECT_NE(stuckLine().find("no shown, unblocked control leads anywhere for 30 s"),
            std::string::npos)
      << stuckLine();
}

}  // namespace
