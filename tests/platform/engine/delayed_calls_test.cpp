/*
 * Schedules operations by name on Recorder behaviours, advances the engine frame by frame and
 * counts the entries that the calls leave in the journal. The delays run on game time, so runUntil
 * steps the clock to a chosen moment and the counts show which calls fell due by then. The journal
 * lives outside the fixture object and is emptied in the constructor, or entries of an earlier
 * test would be counted too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "support/engine_fixture.h"
#include "support/recorder.h"

using namespace testing_support;
using engine::SceneObject;

namespace {

class EngineDelayedCalls : public EngineFixture {
 protected:
  EngineDelayedCalls() {
    Recorder::describe();
    journal().clear();
  }
  Recorder& recorder(const std::string& label = "r") {
    return engine->createObject(label).addComponent<Recorder>(label);
  }
  // Counts whole entries such as "a:Ping", so behaviours under different labels are counted apart.
  static long pings(const std::string& label = "r") {
    return std::count(journal().begin(), journal().end(), label + ":Ping");
  }
  // Frames of 0.01 s until the game clock reaches `t`.
  void runUntil(double t) {
    while (engine->clock().time < t - 1e-6) engine->frame(0.01);
  }
};

TEST_F(EngineDelayedCalls, InvokeCallsTheOperationOnceItsGameTimeHasPassed) {
  auto& r = recorder();
  r.invoke("Ping", 0.5f);
  EXPECT_TRUE(r.isInvoking("Ping"));
  // Both checks keep 0.05 s, about five frames, away from the due time, so rounding in the clock
  // cannot decide the result.
  runUntil(0.45);
  EXPECT_EQ(pings(), 0);
  runUntil(0.55);
  EXPECT_EQ(pings(), 1);
  runUntil(2.0);
  EXPECT_EQ(pings(), 1);
  EXPECT_FALSE(r.isInvoking("Ping"));
}

TEST_F(EngineDelayedCalls, RepeatingCallKeepsItsIntervalUntilCancelled) {
  auto& r = recorder();
  r.invokeRepeating("Ping", 0.2f, 0.1f);
  runUntil(0.25);
  EXPECT_EQ(pings(), 1);
  runUntil(1.05);  // 0.2, 0.3 ... 1.0
  EXPECT_EQ(pings(), 9);
  r.cancelInvoke("Ping");
  EXPECT_FALSE(r.isInvoking("Ping"));
  runUntil(2.0);
  EXPECT_EQ(pings(), 9);
}

TEST_F(EngineDelayedCalls, UnknownOperationIsALoggedErrorWhenScheduled) {
  auto& r = recorder();
  r.invoke("NoSuchThing", 0.1f);
  r.invokeRepeating("Say", 0.1f, 0.1f);  // takes an argument: cannot be called by name later
  auto lines = logs.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Invoke: Recorder on /r has no operation named NoSuchThing");
  EXPECT_THAT(lines[1], ::testing::HasSubstr("Say"));
  EXPECT_FALSE(r.isInvoking("NoSuchThing"));
  runUntil(1.0);
  EXPECT_EQ(logs.lines().size(), 2u) << "nothing more when the time comes";
}

TEST_F(EngineDelayedCalls, CallsStandStillWhileTheTimeScaleIsZero) {
  auto& a = recorder("a");
  auto& b = recorder("b");
  a.invoke("Ping", 0.1f);
  b.invokeRepeating("Ping", 0.05f, 0.05f);
  engine->setTimeScale(0.f);
  // Frames are counted here because game time does not move at scale zero: runUntil would never
  // return.
  frames(120);
  EXPECT_EQ(pings("a"), 0);
  EXPECT_EQ(pings("b"), 0);
  engine->setTimeScale(1.f);
  // The loop still steps at 0.10 and stops at 0.11, past a's 0.1 and b's 0.05 and 0.10 but short
  // of b's 0.15.
  runUntil(0.105);
  EXPECT_EQ(pings("a"), 1);
  EXPECT_EQ(pings("b"), 2);
}

TEST_F(EngineDelayedCalls, CallsEndWithTheirOwner) {
  auto& a = recorder("a");
  auto& b = recorder("b");
  auto& c = recorder("c");
  auto& killer = recorder("k");
  a.invokeRepeating("Ping", 0.05f, 0.05f);
  b.invoke("Ping", 0.1f);
  runUntil(0.06);
  ASSERT_EQ(pings("a"), 1);
  engine->destroy(a.object());
  engine->destroy(b);  // the component alone
  // c's call falls due in the frame whose frame step destroys c's object: it is dropped.
  c.invoke("Ping", 0.005f);
  engine::Ref<SceneObject> cObject(&c.object());
  // This hook runs in frames long after c's object is gone. It therefore keeps its own copy of the
  // Ref and asks it each time, where a plain reference would dangle.
  killer.atFrame = [&, cObject](Recorder&) {
    if (SceneObject* o = cObject.get()) engine->destroy(*o);
  };
  runUntil(1.0);
  EXPECT_EQ(pings("a"), 1);
  EXPECT_EQ(pings("b"), 0);
  EXPECT_EQ(pings("c"), 0);
}

TEST_F(EngineDelayedCalls, CallMadeWhileCallsRunWaitsForTheNextFrame) {
  auto& r = recorder();
  r.onPing.addListener([&] { r.invoke("Ping", 0.f); });
  r.invoke("Ping", 0.f);
  frames(1);
  EXPECT_EQ(pings(), 1);
  frames(3);
  EXPECT_EQ(pings(), 4) << "one call a frame, never a spin";
}

TEST_F(EngineDelayedCalls, CancellingEveryCallOfABehaviourLeavesOthersAlone) {
  auto& a = recorder("a");
  auto& b = recorder("b");
  a.invoke("Ping", 0.1f);
  a.invokeRepeating("Ping", 0.1f, 0.1f);
  b.invoke("Ping", 0.1f);
  // Without a name, both the single and the repeating call of a are dropped.
  a.cancelInvoke();
  EXPECT_FALSE(a.isInvoking("Ping"));
  EXPECT_TRUE(b.isInvoking(""));
  runUntil(0.5);
  EXPECT_EQ(pings("a"), 0);
  EXPECT_EQ(pings("b"), 1);
}

TEST_F(EngineDelayedCalls, CallsRunOnASwitchedOffBehaviour) {
  auto& r = recorder();
  r.invoke("Ping", 0.05f);
  r.setEnabled(false);
  runUntil(0.2);
  EXPECT_EQ(pings(), 1);
}

}  // namespace
