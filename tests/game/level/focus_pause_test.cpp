// Nothing drains while the player is away: a running level pauses as the pause button does when
// the game leaves the front, and stays paused until the player resumes.
#include <gtest/gtest.h>

#include "game/level/level_fixture.h"
#include "level/objectives/get_points.h"
#include "level/pause_menu_script.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"

using namespace testing_support;
using game::PauseMenuScript;

namespace {

class LevelAway : public LevelFixture {
 protected:
  LevelAway() { engine->addSubsystem(&inputSystem); }
  ~LevelAway() override {
    engine->removeSubsystem(&inputSystem);
    input::reset();
  }
  input::InputSystem inputSystem;  // begins each frame as the game's does
  float fuel() {
    game::GetPoints* p = game::GetPoints::instance;
    return p && p->fuelimage ? p->fuelimage->fillAmount() : -1.f;
  }
};

TEST_F(LevelAway, LeavingTheFrontPausesAndTheFuelWaitsUntilResumed) {
  openLevel1();
  pressOk();
  frames(120);
  ASSERT_GT(fuel(), 0.f);
  ASSERT_LT(fuel(), 1.f) << "the gauge drains while driving";
  input::setInFront(false);
  frames(1);
  EXPECT_TRUE(shown("HUDCanvas/PauseDialog"));
  EXPECT_TRUE(PauseMenuScript::isGamePaused);
  EXPECT_EQ(logCount("Paused: the game is not in front"), 1);
  const float atPause = fuel();
  const double clock = engine->clock().time;
  frames(600);
  input::setInFront(true);  // back in front: still paused, the player resumes
  frames(60);
  EXPECT_TRUE(PauseMenuScript::isGamePaused);
  EXPECT_EQ(fuel(), atPause);
  EXPECT_EQ(engine->clock().time, clock);

  tap("HUDCanvas/PauseDialog/ResumeButton");
  frames(120);
  EXPECT_LT(fuel(), atPause);

  // A second trip away pauses again; the web build's page-hide call does the same.
  coachline_set_page_visible(0);
  frames(1);
  EXPECT_TRUE(PauseMenuScript::isGamePaused);
  coachline_set_page_visible(1);
}

TEST_F(LevelAway, AFrozenLevelIsLeftAsItIs) {
  openLevel1();  // the objective dialog is up, the level frozen behind it
  input::setInFront(false);
  frames(1);
  EXPECT_FALSE(shown("HUDCanvas/PauseDialog"));
  EXPECT_TRUE(shown("HUDCanvas/ObjectiveDialog"));
  input::setInFront(true);
  frames(1);
  pressOk();
  frames(2);
  gameplay().ShowGameComplete();
  input::setInFront(false);
  frames(1);
  EXPECT_FALSE(shown("HUDCanvas/PauseDialog")) << "the result dialog stays in charge";
  EXPECT_EQ(logCount("Paused: the game is not in front"), 0);
}

}  // namespace
