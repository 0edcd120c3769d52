/*
 * Pins down the order in which behaviours get their hooks, and how game time, switching off,
 * hiding and destroying change it. The tests attach Recorders to objects, step the fixture's
 * engine by a number of frames and compare the journal of "label:hook" entries with the expected
 * sequence. Within a frame, physics steps come first, then pending starts, then the frame hooks,
 * with disabling and destroying of doomed objects at the end. The journal lives outside the
 * engine, so it is cleared for each test and can still be read once the engine is gone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>

#include "support/engine_fixture.h"
#include "support/recorder.h"

using namespace testing_support;
using engine::SceneObject;
using ::testing::ElementsAre;

namespace {

class Hooks : public EngineFixture {
 protected:
  Hooks() {
    Recorder::describe();
    journal().clear();
  }
  // The label becomes the prefix of the journal entries, so it should differ between the Recorders
  // of one test.
  Recorder& add(SceneObject& o, const std::string& label) {
    return o.addComponent<Recorder>(label);
  }
};

// All objects are created and enabled before the first start runs, so a start hook can count on
// the whole scene being there. Parents come before their children and siblings keep the order of
// the file.
TEST_F(Hooks, SceneStartsWithCreatedAndEnabledInHierarchyOrderThenStartsThenFrames) {
  writeScene("S", R"({"objects": [
    {"name": "A", "components": [{"type": "Recorder", "label": "a"}],
     "children": [{"name": "A1", "components": [{"type": "Recorder", "label": "a1"}]}]},
    {"name": "B", "components": [{"type": "Recorder", "label": "b"}]}]})");
  ASSERT_TRUE(engine->scenes().loadNow("S"));
  frames(1);
  EXPECT_THAT(journal(), ElementsAre("a:created", "a:enabled", "a1:created", "a1:enabled",
                                     "b:created", "b:enabled", "a:start", "a1:start", "b:start",
                                     "a:frame", "a1:frame", "b:frame"));
}

TEST_F(Hooks, PhysicsStepsFollowGameTimeAtFixedStep) {
  add(engine->createObject("A"), "a");
  frames(1, 0.0);   // its start: physics steps only reach started behaviours
  frames(1, 0.05);  // 2 steps, 0.01 carried
  EXPECT_EQ(journalOf("physics").size(), 2u);
  frames(1, 0.01);  // 0.02 accumulated: 1 more
  EXPECT_EQ(journalOf("physics").size(), 3u);
  // Three steps of 0.02 s make 0.06.
  EXPECT_NEAR(engine->clock().physicsTime, 0.06, 1e-9);
  // At scale 0 the ten frames add no game time, so the count stays at 3. At scale 2 a real 0.02 s
  // becomes 0.04 s of game time, which is two more steps and a total of 5.
  engine->setTimeScale(0.f);
  frames(10, 0.05);
  EXPECT_EQ(journalOf("physics").size(), 3u);
  engine->setTimeScale(2.f);
  frames(1, 0.02);
  EXPECT_EQ(journalOf("physics").size(), 5u);
}

// How --benchmark splits a frame's CPU time: what the subsystems do at the end of the frame
// (the window draws its 2D layer there and presents) is the render's, not the update's.
TEST_F(Hooks, TheSubsystemsEndOfFrameCountsAsRenderTime) {
  struct Busy : engine::Subsystem {
    void endOfFrame(engine::Engine&) override {
      auto cpu = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
      };
      // Burns CPU time of this thread rather than wall time, because a sleep or a busy machine
      // would pass real time without adding to what is measured.
      const double until = cpu() + 0.03;
      while (cpu() < until) {
      }
    }
  } busy;
  engine->addSubsystem(&busy);
  engine->measureSteps(true);
  frames(1);
  EXPECT_GE(engine->lastStepTimes().render, 0.03);
  EXPECT_LT(engine->lastStepTimes().update, 0.01);
  // busy is a local of this test while the engine belongs to the fixture, so it must be taken out
  // before it goes out of scope.
  engine->removeSubsystem(&busy);
}

TEST_F(Hooks, RealFrameIsClampedToAThirdOfASecond) {
  frames(1, 5.0);
  EXPECT_NEAR(engine->clock().unscaledTime, 1.0 / 3.0, 1e-9);
  EXPECT_NEAR(engine->clock().time, 1.0 / 3.0, 1e-6);
  EXPECT_EQ(engine->clock().frame, 1u);
}

TEST_F(Hooks, SwitchedOffBehaviourGetsNoStepsButKeepsRoutinesUntilItsObjectIsHidden) {
  auto& o = engine->createObject("A");
  auto& r = add(o, "a");
  int ticks = 0;
  // The counter is passed as a parameter and not captured: the lambda object is gone at the end of
  // this statement, and a resumed coroutine that read a capture would reach into it. The
  // parameter, a reference to ticks, is kept in the coroutine's own frame.
  r.startRoutine([](int& t) -> engine::Routine {
    for (;;) {
      ++t;
      co_await engine::nextFrame();
    }
  }(ticks));
  frames(1);
  journal().clear();
  r.setEnabled(false);
  int before = ticks;
  frames(2);
  EXPECT_THAT(journal(), ElementsAre("a:disabled"));
  EXPECT_EQ(ticks, before + 2) << "switching a behaviour off leaves its routines running";
  // Switched on again first, so hiding the object is the one thing left that can end the routine.
  r.setEnabled(true);
  o.setShown(false);
  before = ticks;
  frames(2);
  EXPECT_EQ(ticks, before) << "hiding the object ends its routines";
  o.setShown(true);
  frames(1);
  // Showing the object again does not bring an ended routine back.
  EXPECT_EQ(ticks, before);
}

// The child itself is not hidden; its parent is. That is enough to hold back even the created
// hook, and showing the parent lets the whole sequence run in one frame.
TEST_F(Hooks, HiddenObjectIsCreatedOnlyWhenFirstShown) {
  auto& parent = engine->createObject("P");
  parent.setShown(false);
  auto& child = engine->createObject("C", &parent);
  add(child, "c");
  frames(1);
  EXPECT_TRUE(journal().empty());
  parent.setShown(true);
  frames(1);
  EXPECT_THAT(journal(), ElementsAre("c:created", "c:enabled", "c:start", "c:frame"));
}

TEST_F(Hooks, DestroyIsDeferredToTheEndOfTheFrame) {
  auto& a = engine->createObject("A");
  auto& b = engine->createObject("B");
  engine::Ref<SceneObject> refB(&b);
  // A comes before B in the pass, so B is doomed after its start but before its frame hook.
  add(a, "a").atFrame = [&](Recorder&) { engine->destroy(b); };
  add(b, "b");
  frames(1);
  EXPECT_FALSE(refB) << "gone after the frame";
  EXPECT_EQ(journalWithoutSteps(),
            (std::vector<std::string>{"a:created", "a:enabled", "b:created", "b:enabled", "a:start",
                                      "b:start", "b:disabled", "b:destroyed"}));
  EXPECT_EQ(journalOf("frame"), std::vector<std::string>{"a:frame"})
      << "b was destroyed earlier in the pass, so it is skipped";
}

// The awkward cases of one frame, each in a fresh engine.
TEST_F(Hooks, CreateDuringStartStartsOnTheNextPassBeforeItsFirstFrame) {
  auto& a = engine->createObject("A");
  add(a, "a").atStart = [&](Recorder&) { add(engine->createObject("N"), "n"); };
  frames(2);
  EXPECT_EQ(journal(),
            (std::vector<std::string>{"a:created", "a:enabled", "a:start", "n:created", "n:enabled",
                                      "a:frame", "a:physics", "n:start", "a:frame", "n:frame"}))
      << "n is created at once, starts on the next pass and only steps after its start";
}

TEST_F(Hooks, SwitchOffDuringFrameSkipsTheRestOfThatBehavioursPass) {
  auto& ra = add(engine->createObject("A"), "a");
  auto& rb = add(engine->createObject("B"), "b");
  // A runs first, so B is off by the time the same pass reaches it.
  ra.atFrame = [&](Recorder&) { rb.setEnabled(false); };
  frames(1);
  EXPECT_EQ(journalOf("frame"), std::vector<std::string>{"a:frame"});
  EXPECT_EQ(journalOf("disabled"), std::vector<std::string>{"b:disabled"});
}

TEST_F(Hooks, EngineTeardownRunsDisabledAndDestroyed) {
  add(engine->createObject("A"), "a");
  frames(1);
  journal().clear();
  // Destroys the engine while the test still runs, so that the hooks of the teardown can be
  // checked.
  engine.reset();
  EXPECT_THAT(journal(), ElementsAre("a:disabled", "a:destroyed"));
}

}  // namespace
