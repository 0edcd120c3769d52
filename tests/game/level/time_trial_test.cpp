// The time-trial clock: its text, its countdown on the game clock and its one game over.
#include <gtest/gtest.h>

#include <string>

#include "game/level/level_fixture.h"
#include "level/time_trial_script.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/render/text3d.h"

using namespace testing_support;
using game::TimeTrialScript;

namespace {

// Tests the time-trial clock in two parts. The text conversion is checked on its own, without an
// engine, while the fixture puts a clock object into a small level and runs it frame by frame. The
// remaining time is a static member, which the tests read and change directly, whereas
// iscurrenttime belongs to the clock object and tells whether it still counts. The end of a run is
// seen from outside, by the fail dialog and the number of fail jingles.
struct ClockText {
  float seconds;
  const char* text;
};

TEST(ClockText, WholeMinutesThenTheSeparatorThenWholeSeconds) {
  const ClockText cases[] = {
      {75.9f, "1 : 15"},     {65.2f, "1 : 05"},   {9.99f, "0 : 09"},  {0.4f, "0 : 00"},
      {600.f, "10 : 00"},    {3600.f, "60 : 00"}, {59.99f, "0 : 59"}, {70.f, "1 : 10"},
      {6000.5f, "100 : 00"},  // minutes are not limited to two digits
      {-0.2f, "0 : 00"},      // the last frame may overshoot below zero
  };
  for (const ClockText& c : cases)
    EXPECT_EQ(TimeTrialScript::ToMinuteSeconds(c.seconds), c.text) << c.seconds;
}

class TimeTrial : public LevelFixture {
 protected:
  void open(float leveltime) {
    std::string level = MiniLevel();
    const std::string clock = R"({ "name": "Clock", "position": [0, 4, 20], "components": [
        { "type": "Text3D", "text": "" },
        { "type": "TimeTrialScript", "leveltime": )" +
                              std::to_string(leveltime) + R"( } ] },)";
    // 12 is the length of the text searched for, so the clock lands right after the bracket as the
    // first object. Its trailing comma needs at least one object behind it in the level.
    level.insert(level.find("\"objects\": [") + 12, clock);
    openScene("Clock", level);
    if (failed()) return;  // a clock of no time ends the run before any OK
    pressOk();             // the clock counts from here
    frames(1);
  }
  TimeTrialScript& clock() { return *engine->findObjectOfType<TimeTrialScript>(); }
  std::string text() { return engine->find("Clock")->getComponent<render::Text3D>()->text; }
  bool failed() { return shown("HUDCanvas/GameFailDialog"); }
  int failJingles() { return TimesHeard("level_fail"); }
};

TEST_F(TimeTrial, CountsDownFromTheLevelTimeAndFailsOnTheFrameItRunsOut) {
  open(90.f);
  // A single frame takes the clock just below 90, and cutting off the fraction then shows 29
  // seconds.
  EXPECT_EQ(text(), "1 : 29") << "after the first frame";
  EXPECT_TRUE(clock().iscurrenttime);
  int frame = 1;
  // The limit is two seconds beyond the expected 5400 frames, so a clock that never runs out fails
  // the test instead of hanging it.
  while (!failed() && frame < 90 * 60 + 120) {
    const float before = TimeTrialScript::currenttime;
    frames(1);
    ++frame;
    // Checked on every frame, so the dialog may come neither a frame early nor a frame late.
    EXPECT_EQ(failed(), TimeTrialScript::currenttime <= 0.f) << "frame " << frame;
    if (TimeTrialScript::currenttime > 0.f) {
      ASSERT_LT(TimeTrialScript::currenttime, before);
    }
  }
  EXPECT_TRUE(failed());
  EXPECT_NEAR(frame, 90 * 60, 2);
  EXPECT_EQ(text(), "0 : 00");
  EXPECT_FLOAT_EQ(timeScale(), 0.f) << "the level freezes";
}

TEST_F(TimeTrial, RunsOutOnceAndNeverRestartsEvenWhenAGateAddsTime) {
  open(0.5f);
  // About 0.67 s, enough to run out a clock of half a second.
  frames(40);
  ASSERT_TRUE(failed());
  EXPECT_FALSE(clock().iscurrenttime);
  const std::string last = text();
  // Back in play behind the dialog, then a gate: the clock stays run out.
  engine::Time::setTimeScale(1.f);
  // Stands for the time a gate adds. It makes the value positive again, so a clock that looked
  // only at the value would start counting and could fail a second time.
  TimeTrialScript::currenttime += 15.f;
  const float topped = TimeTrialScript::currenttime;
  frames(60);
  EXPECT_FLOAT_EQ(TimeTrialScript::currenttime, topped) << "nothing counts it down any more";
  EXPECT_EQ(text(), last);
  EXPECT_EQ(failJingles(), 1);
}

TEST_F(TimeTrial, AClockOfNoTimeFailsOnItsFirstFrame) {
  // The fail comes while the scene opens, so open() returns before it presses OK.
  open(0.f);
  EXPECT_TRUE(failed());
  EXPECT_FALSE(clock().iscurrenttime);
  EXPECT_EQ(failJingles(), 1);
}

TEST_F(TimeTrial, StandsStillWhileTheLevelIsPaused) {
  open(30.f);
  tap("HUDCanvas/Pause");
  frames(1);
  const float paused = TimeTrialScript::currenttime;
  const std::string shownText = text();
  // Two seconds of frames, which would change both value and text if the clock ignored the pause.
  frames(120);
  EXPECT_FLOAT_EQ(TimeTrialScript::currenttime, paused);
  EXPECT_EQ(text(), shownText);
  EXPECT_FALSE(failed());
}

TEST_F(TimeTrial, AReachedFinishIsNotLostToTheClock) {
  open(1.f);
  // Set while time is left. The frames below run for two seconds, past the one second of the
  // clock, and must bring no fail.
  game::StuntFinalPositionShared::isOver = true;
  frames(120);
  EXPECT_FALSE(failed());
  EXPECT_TRUE(clock().iscurrenttime);
}

}  // namespace
