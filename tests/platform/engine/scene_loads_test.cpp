/*
 * Checks how one scene replaces another: at once with loadNow, at the end of the frame with load,
 * or built over several frames by loadInBackground. The fixture writes two small scenes, A and B;
 * a typical test loads A, requests another and compares the hook order in the shared journal with
 * what find() can still reach. Objects marked to survive stay, the rest of the old scene goes, and
 * a background scene's hooks wait until it is activated. The journal keeps growing through a test,
 * so it is cleared where earlier entries would get in the way.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/engine/scene_manager.h"
#include "support/engine_fixture.h"
#include "support/recorder.h"

using namespace testing_support;
using engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::IsNull;

namespace {

// Marks its own object to survive scene changes as soon as it is created, as services do.
class Keeper : public engine::Behaviour {
 public:
  // Runs while the scene is still being loaded, so the object turns from scene object into
  // survivor in the middle of that work.
  void onCreated() override { engine::Engine::current().keepAcrossScenes(object()); }
};

// Leaves something behind when it is destroyed, as an effect spawner would.
class Spawner : public engine::Behaviour {
 public:
  void onDestroyed() override {
    engine::Engine::current().createObject("Debris").addComponent<Recorder>("debris");
  }
};

class EngineSceneLoads : public EngineFixture {
 protected:
  EngineSceneLoads() {
    Recorder::describe();
    // Scenes refer to these types by the string, not by the class name.
    engine::describeType<Keeper>("SceneLoadKeeper");
    engine::describeType<Spawner>("SceneLoadSpawner");
    journal().clear();
    writeScene("A", R"({"scene": "A", "objects": [
      {"name": "a", "components": [{"type": "Recorder", "label": "a"}]}]})");
    writeScene("B", R"({"scene": "B", "objects": [
      {"name": "b", "components": [{"type": "Recorder", "label": "b"}]},
      {"name": "b2", "children": [{"name": "b3"}]}]})");
  }
  bool has(const std::string& name) const { return engine->find(name) != nullptr; }
};

TEST_F(EngineSceneLoads, BuildListMapsIndicesToNames) {
  // The temporary stream closes at the end of this statement, so the text is written out before
  // loadBuildList reads it.
  std::ofstream(dir / "scenes" / "build.json") << R"({"scenes": ["A", "B"]})";
  std::string error;
  ASSERT_TRUE(engine->scenes().loadBuildList(&error)) << error;
  EXPECT_THAT(engine->scenes().buildList(), ElementsAre("A", "B"));
  EXPECT_EQ(engine->scenes().buildIndexOf("B"), 1);
  EXPECT_EQ(engine->scenes().buildIndexOf("C"), -1);
  engine->scenes().load(1);
  frames(1);
  EXPECT_EQ(engine->scenes().activeName(), "B");
  EXPECT_EQ(engine->scenes().activeBuildIndex(), 1);
  // Valid indices are 0 and 1; the first one past the end is logged and B stays active.
  engine->scenes().load(2);
  frames(1);
  EXPECT_TRUE(logs.contains("Scene load: no scene at build index 2"));
  EXPECT_EQ(engine->scenes().activeName(), "B");

  std::ofstream(dir / "scenes" / "build.json") << R"({"scenes": []})";
  EXPECT_FALSE(engine->scenes().loadBuildList(&error));
  EXPECT_THAT(error, ::testing::HasSubstr("empty"));
  EXPECT_THAT(engine->scenes().buildList(), ElementsAre("A", "B")) << "a bad list changes nothing";
}

TEST_F(EngineSceneLoads, ImmediateLoadTakesEffectAtTheEndOfTheFrame) {
  ASSERT_TRUE(engine->scenes().loadNow("A"));
  frames(1);
  auto* a = engine->find("a")->getComponent<Recorder>();
  bool sawOldSceneAfterLoad = false;
  a->atFrame = [&](Recorder& self) {
    // One frame has already run, so the calls below are frames 2 and 3: the first passes
    // undisturbed and the second makes the request.
    if (engine->clock().frame != 3) return;
    engine->scenes().load("B");
    self.note("after load");  // the rest of the handler still runs
    sawOldSceneAfterLoad = engine->find("a") != nullptr && engine->find("b") == nullptr;
  };
  journal().clear();
  frames(1);
  EXPECT_TRUE(has("a"));
  frames(1);
  EXPECT_TRUE(sawOldSceneAfterLoad);
  EXPECT_EQ(engine->scenes().activeName(), "B");
  EXPECT_FALSE(has("a"));
  EXPECT_TRUE(has("b"));
  // The old scene's hooks are finished before the new one's first, and b has started by the end of
  // that same frame.
  EXPECT_THAT(journalWithoutSteps(), ElementsAre("a:after load", "a:disabled", "a:destroyed",
                                                 "b:created", "b:enabled", "b:start"));
  journal().clear();
  frames(1);
  EXPECT_THAT(journalOf("frame"), ElementsAre("b:frame"));
}

TEST_F(EngineSceneLoads, SurvivorsStayTheOldSceneGoes) {
  ASSERT_TRUE(engine->scenes().loadNow("A"));
  auto& svc = engine->createObject("Services");
  svc.addComponent<Recorder>("svc");
  engine->keepAcrossScenes(svc);
  frames(1);
  journal().clear();
  ASSERT_TRUE(engine->scenes().loadNow("B"));
  EXPECT_TRUE(has("Services"));
  // Both Recorders exist here. The search gives the new scene's, although the survivor is older
  // and, as the last check shows, gets its frame first.
  EXPECT_EQ(engine->findObjectOfType<Recorder>()->label, "b");
  EXPECT_THAT(journalOf("destroyed"), ElementsAre("a:destroyed"));
  EXPECT_THAT(journalOf("disabled"), ElementsAre("a:disabled"));
  frames(1);
  EXPECT_THAT(journalOf("frame"), ElementsAre("svc:frame", "b:frame"));
}

TEST_F(EngineSceneLoads, ObjectsMarkedToSurviveWhileTheSceneStartsAllStart) {
  // Services becomes a survivor during loading. If that upset the walk over the scene's objects,
  // Next or Last could miss its start.
  writeScene("K", R"({"objects": [
    {"name": "Services", "components": [{"type": "SceneLoadKeeper"},
                                        {"type": "Recorder", "label": "svc"}]},
    {"name": "Next", "components": [{"type": "Recorder", "label": "next"}]},
    {"name": "Last", "components": [{"type": "Recorder", "label": "last"}]}]})");
  ASSERT_TRUE(engine->scenes().loadNow("K"));
  EXPECT_THAT(journalOf("start"), ElementsAre("svc:start", "next:start", "last:start"));
  EXPECT_TRUE(engine->find("Services")->survivesSceneChange());
  ASSERT_TRUE(engine->scenes().loadNow("A"));
  EXPECT_TRUE(has("Services"));
  EXPECT_FALSE(has("Next"));
}

TEST_F(EngineSceneLoads, ObjectsMadeByTheOldScenesDestroyHooksGoWithIt) {
  ASSERT_TRUE(engine->scenes().loadNow("A"));
  engine->find("a")->addComponent<Spawner>();
  frames(1);
  ASSERT_TRUE(engine->scenes().loadNow("B"));
  frames(2);
  // Debris is created while A is being torn down. It must not slip into B as one of its objects,
  // and its own destroyed hook still runs.
  EXPECT_FALSE(has("Debris"));
  EXPECT_THAT(journalOf("destroyed"), ElementsAre("a:destroyed", "debris:destroyed"));
  journal().clear();
  engine->find("b")->addComponent<Spawner>();
  engine.reset();
  EXPECT_THAT(journal(), ElementsAre("b:disabled", "b:destroyed"))
      << "at shutdown what destroy hooks make gets no hooks";
}

TEST_F(EngineSceneLoads, BackgroundLoadReportsProgressAndHoldsUntilAllowed) {
  ASSERT_TRUE(engine->scenes().loadNow("A"));
  std::string big = R"({"scene": "Big", "objects": [)";
  for (int i = 0; i < 200; ++i)
    big += std::string(i ? "," : "") + R"({"name": "o)" + std::to_string(i) +
           R"(", "components": [{"type": "Recorder", "label": "big"}]})";
  writeScene("Big", big + "]}");
  // With this on, twenty frames are enough however slow the worker thread is. The later test that
  // leaves it off has to sleep in real time.
  engine->scenes().setWaitForWorkers(true);
  auto load = engine->scenes().loadInBackground("Big");
  load->setAllowActivation(false);
  EXPECT_EQ(load->sceneName(), "Big");
  std::vector<float> progress{load->progress()};
  for (int i = 0; i < 20; ++i) {
    frames(1);
    progress.push_back(load->progress());
  }
  // The worker may have begun before the first read: only "not done at once" is certain.
  EXPECT_LT(progress.front(), 1.f);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  // Counts readings strictly between 0 and 1; a build done in one go would jump from start to end.
  EXPECT_GE(std::count_if(progress.begin(), progress.end(), [](float p) { return p > 0 && p < 1; }),
            3)
      << "the work is spread over several frames";
  EXPECT_EQ(progress.back(), 1.f);
  EXPECT_FALSE(load->isDone()) << "complete, but held";
  EXPECT_EQ(engine->scenes().activeName(), "A");
  EXPECT_TRUE(has("a"));
  EXPECT_FALSE(has("o0"));
  EXPECT_THAT(journalOf("created"), ElementsAre("a:created")) << "no hook of the new scene yet";

  auto* a = engine->find("a")->getComponent<Recorder>();
  bool oldSceneThroughTheFrame = false;
  a->atFrame = [&](Recorder&) { oldSceneThroughTheFrame = !has("o0") && !load->isDone(); };
  load->setAllowActivation(true);
  frames(1);
  EXPECT_TRUE(oldSceneThroughTheFrame) << "activation waits for the end of the frame";
  EXPECT_TRUE(load->isDone());
  EXPECT_FALSE(load->failed());
  EXPECT_EQ(engine->scenes().activeName(), "Big");
  EXPECT_TRUE(has("o199"));
  EXPECT_FALSE(has("a"));
  // The journal was not cleared, so a's start is counted with the 200 of the new scene.
  EXPECT_EQ(journalOf("start").size(), 201u);
}

TEST_F(EngineSceneLoads, EngineCanGoWhileABackgroundLoadIsHalfBuilt) {
  ASSERT_TRUE(engine->scenes().loadNow("A"));
  engine->scenes().setWaitForWorkers(true);
  auto load = engine->scenes().loadInBackground("B");
  frames(2);
  // Pins the moment: work on B is past half, yet it has not been activated when the engine goes.
  ASSERT_GT(load->progress(), 0.5f);
  ASSERT_FALSE(load->isDone());
  journal().clear();
  engine.reset();
  EXPECT_THAT(journal(), ElementsAre("a:disabled", "a:destroyed"))
      << "the half-built scene had no hooks";
  // The handle outlives the engine here, so releasing it must not need the engine any more.
  load.reset();
}

TEST_F(EngineSceneLoads, BackgroundLoadWithoutWaitingForWorkersStillArrives) {
  ASSERT_TRUE(engine->scenes().loadNow("A"));
  auto load = engine->scenes().loadInBackground("B");
  ASSERT_TRUE(framesUntil([&] {
    // Simulated frames can pass much faster than the worker gets on, so a short pause goes in
    // between.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the worker runs in real time
    return load->isDone();
  }));
  EXPECT_EQ(engine->scenes().activeName(), "B");
  // A counts as the first activation, B as the second.
  EXPECT_EQ(engine->scenes().activations(), 2u);
  EXPECT_THAT(engine->find("/b2/b3"), ::testing::NotNull());
  EXPECT_THAT(engine->find("a"), IsNull());
}

TEST_F(EngineSceneLoads, AChangeIsPendingFromTheRequestUntilItActivatesOrFails) {
  ASSERT_TRUE(engine->scenes().loadNow("A"));
  engine->scenes().setWaitForWorkers(true);
  EXPECT_FALSE(engine->scenes().changePending());
  engine->scenes().load("B");
  EXPECT_TRUE(engine->scenes().changePending()) << "an immediate load, before the frame's end";
  frames(1);
  EXPECT_FALSE(engine->scenes().changePending());

  auto held = engine->scenes().loadInBackground("A");
  held->setAllowActivation(false);
  EXPECT_FALSE(engine->scenes().changePending()) << "held back, it changes nothing yet";
  held->setAllowActivation(true);
  EXPECT_TRUE(engine->scenes().changePending());
  ASSERT_TRUE(framesUntil([&] { return held->isDone(); }));
  EXPECT_FALSE(engine->scenes().changePending());

  // A request for a missing scene is pending at first like any other. isDone() also turns true on
  // failure, so failed() must be asked to tell the two apart.
  auto missing = engine->scenes().loadInBackground("NoSuchScene");
  EXPECT_TRUE(engine->scenes().changePending());
  ASSERT_TRUE(framesUntil([&] { return missing->isDone(); }));
  EXPECT_TRUE(missing->failed());
  EXPECT_FALSE(engine->scenes().changePending()) << "a failed load leaves the scene as it was";
}

}  // namespace

namespace {

// The misuse check of a debug build: a hook that replaces the scene under itself is stopped
// with a message naming the call to use instead.
TEST_F(EngineSceneLoads, LoadNowInsideAFrameNamesTheCallToUse) {
#ifndef COACHLINE_ENGINE_ASSERTS
  GTEST_SKIP() << "the engine's assertions are off in this build";
#else
  // This style runs the test again in a fresh process instead of just forking one that may have
  // other threads running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ASSERT_TRUE(engine->scenes().loadNow("A"));
  auto* a = engine->find("a")->getComponent<Recorder>();
  a->atFrame = [&](Recorder&) { engine->scenes().loadNow("B"); };
  EXPECT_DEATH(frames(1), "SceneManager::loadNow called inside a frame: use SceneManager::load");
#endif
}

TEST_F(EngineSceneLoads, ANewSceneStartsOnAFreshPhysicsSchedule) {
  ASSERT_TRUE(engine->scenes().loadNow("A"));
  frames(1, 0.015);  // 0.015 s not yet stepped
  const double stepped = engine->clock().physicsTime;
  ASSERT_TRUE(engine->scenes().loadNow("B"));
  frames(1, 0.015);
  // Physics steps are 0.02 s. Had the old 0.015 s been kept, this frame would have brought the
  // total to 0.030 s and caused a step.
  EXPECT_EQ(engine->clock().physicsTime, stepped) << "the old scene's remainder was dropped";
  frames(1, 0.015);
  // Two frames in B make 0.030 s: one step, with 0.010 s left over.
  EXPECT_NEAR(engine->clock().physicsTime, stepped + 0.02, 1e-9);
}

}  // namespace
