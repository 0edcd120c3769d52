/*
 * Checks when coroutines started on a component resume, and what ends them early. The tests hand
 * one of the small coroutines below to startRoutine on a Recorder, advance simulated frames, and
 * read counters and flags that live in the fixture. The coroutines hold those by reference, so
 * progress shows up in the test without a return value. Early ends come from destroying or hiding
 * the object or stopping its routines, and are told from a mere pause by the freed flag or by
 * counts that stay put.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "support/engine_fixture.h"
#include "support/recorder.h"

using namespace testing_support;
using engine::Routine;
using engine::SceneObject;

namespace {

// Sets a flag when the routine's frame is freed, so a test can see that a routine really ended.
struct FreedFlag {
  bool* freed;
  ~FreedFlag() { *freed = true; }
};

Routine afterGameSeconds(double s, int& steps, bool& freed) {
  // The guard is a local of the coroutine, so it is destroyed both when the body returns and when
  // a suspended frame is thrown away.
  FreedFlag guard{&freed};
  co_await engine::waitSeconds(s);
  ++steps;
}

Routine afterRealSeconds(double s, int& steps) {
  co_await engine::waitRealSeconds(s);
  ++steps;
}

Routine everyFrame(std::vector<std::uint64_t>& seen, bool& freed) {
  FreedFlag guard{&freed};
  // The loop has no exit, so freed can become true only if the suspended frame is destroyed from
  // outside.
  for (;;) {
    seen.push_back(engine::Time::frameCount());
    co_await engine::nextFrame();
  }
}

Routine untilTrue(std::function<bool()> condition, int& steps) {
  co_await engine::waitUntil(std::move(condition));
  ++steps;
}

// Hides its own object mid-way through its body and then goes on to its next wait.
Routine hideSelf(SceneObject& o, int& steps, bool& freed) {
  FreedFlag guard{&freed};
  co_await engine::nextFrame();
  o.setShown(false);
  ++steps;
  co_await engine::nextFrame();
  // A count of 2 would mean the routine outlived the hiding.
  ++steps;
}

Routine destroySelf(SceneObject& o, int& steps) {
  co_await engine::nextFrame();
  engine::destroy(o);
  ++steps;
  co_await engine::nextFrame();
  ++steps;
}

class EngineRoutines : public EngineFixture {
 protected:
  EngineRoutines() {
    Recorder::describe();
    journal().clear();
  }
  // Routines still waiting at the end hold references to this state: end them while it lives.
  ~EngineRoutines() override { engine.reset(); }
  Recorder& owner() { return engine->createObject("R").addComponent<Recorder>("r"); }

  int steps = 0, steps2 = 0;
  bool freed = false, freed2 = false;
  std::vector<std::uint64_t> seen, seen2;
};

TEST_F(EngineRoutines, GameSecondsStandStillAtTimeScaleZeroRealSecondsGoOn) {
  auto& r = owner();
  r.startRoutine(afterGameSeconds(0.5, steps, freed));
  r.startRoutine(afterRealSeconds(0.5, steps2));
  engine->setTimeScale(0.f);
  frames(60);  // a real second
  EXPECT_EQ(steps, 0) << "game seconds";
  EXPECT_EQ(steps2, 1) << "real seconds";
  // At 1/60 s a frame, 25 frames give about 0.42 s and 35 give 0.58 s, so the half second must run
  // out between the two checks. It also shows that the second spent at scale zero counted for
  // nothing.
  engine->setTimeScale(1.f);
  frames(25);
  EXPECT_EQ(steps, 0);
  frames(10);
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(freed) << "a finished routine is freed";
}

TEST_F(EngineRoutines, NextFrameResumesOncePerFrameInTheFollowingFrame) {
  auto& r = owner();
  frames(2);
  r.startRoutine(everyFrame(seen, freed));  // runs at once up to its first wait
  EXPECT_EQ(seen, (std::vector<std::uint64_t>{2}));
  frames(3);
  EXPECT_EQ(seen, (std::vector<std::uint64_t>{2, 3, 4, 5}));
}

TEST_F(EngineRoutines, ConditionIsCheckedOnceAFrame) {
  auto& r = owner();
  int checks = 0;
  bool open = false;
  r.startRoutine(untilTrue(
      [&] {
        ++checks;
        return open;
      },
      steps));
  frames(3);
  // Three checks in three frames: one more at the start would make 4.
  EXPECT_EQ(checks, 3);
  EXPECT_EQ(steps, 0);
  open = true;
  frames(1);
  EXPECT_EQ(steps, 1);
  frames(2);
  EXPECT_EQ(checks, 4);
}

TEST_F(EngineRoutines, RoutinesEndWithTheirObjectDestroyedOrHidden) {
  auto& a = owner();
  auto& b = engine->createObject("B").addComponent<Recorder>("b");
  a.startRoutine(everyFrame(seen, freed));
  b.startRoutine(everyFrame(seen2, freed2));
  frames(1);
  engine->destroy(a.object());
  b.object().setShown(false);
  frames(3);
  // One entry from the start and one from the single frame before the object went.
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen2.size(), 2u);
  EXPECT_TRUE(freed);
  EXPECT_TRUE(freed2);
  b.object().setShown(true);
  frames(1);
  EXPECT_EQ(seen2.size(), 2u) << "showing the object again does not bring a routine back";
}

TEST_F(EngineRoutines, RoutineThatHidesItsOwnObjectEndsAtItsNextWait) {
  auto& r = owner();
  r.startRoutine(hideSelf(r.object(), steps, freed));
  frames(3);
  EXPECT_EQ(steps, 1) << "the rest of the body after hiding still runs, up to the next wait";
  EXPECT_TRUE(freed);
  EXPECT_FALSE(r.object().shownInScene());
}

TEST_F(EngineRoutines, RoutineThatDestroysItsOwnObjectEndsWithIt) {
  auto& r = owner();
  r.startRoutine(destroySelf(r.object(), steps));
  frames(3);
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(engine->sceneRoots().empty());
}

TEST_F(EngineRoutines, StartingOnAHiddenObjectIsRefused) {
  auto& r = owner();
  r.object().setShown(false);
  // A zero wait would be over within the two frames below, so steps staying at 0 means refused,
  // not merely delayed.
  r.startRoutine(afterGameSeconds(0.0, steps, freed));
  EXPECT_TRUE(logs.contains("Routine: cannot start on /R: the object is hidden"));
  r.object().setShown(true);
  frames(2);
  EXPECT_EQ(steps, 0);
}

TEST_F(EngineRoutines, StopAllRoutinesFreesThemAtOnce) {
  auto& r = owner();
  r.startRoutine(everyFrame(seen, freed));
  r.stopAllRoutines();
  EXPECT_TRUE(freed);
  frames(2);
  EXPECT_EQ(seen.size(), 1u);
}

}  // namespace
