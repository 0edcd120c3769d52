// The rewind recorder: what it records, the order it plays back in, what clears it, and that the
// bus is frozen only while a rewind plays.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "game/level/level_fixture.h"
#include "level/time_lord.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/physics/rigid_body.h"

using namespace testing_support;
using game::FrameList;
using game::TimeLord;

namespace {

// A marker the test moves by hand: frame k of the recording stands at x = k, turned k degrees.
class Rewind : public EngineFixture {
 protected:
  Rewind() {
    marker = &engine->createObject("Marker");
    engine::SceneObject& o = engine->createObject("Recorder");
    lord = &o.addComponent<TimeLord>();
    // Set before the first frame so that the recorder starts with the marker as its target instead
    // of looking for a bus.
    lord->target = marker;
    frames(1);  // started; recorded frame 0 at the origin
    // Drops the frame recorded during start-up, so a test's history holds exactly what its
    // record() calls add.
    lord->ClearTargetMovements();
  }
  // Both ends are included and each position lasts one frame, so record(1, 10) adds ten entries
  // and leaves the marker at 10.
  void record(int from, int to) {
    for (int k = from; k <= to; ++k) {
      marker->transform().localPosition = {static_cast<float>(k), 0.f, 0.f};
      marker->transform().setLocalEulerAngles({0.f, static_cast<float>(k), 0.f});
      frames(1);
    }
  }
  // The frames shown, from the press until recording resumes.
  std::vector<int> playback() {
    std::vector<int> shown;
    // The newest entry is applied by this call itself, so the loop reads the marker before it runs
    // a frame.
    lord->startReverse();
    // The guard ends the loop if the rewind never releases; the check on recordMoment then fails
    // instead of the test hanging.
    for (int guard = 0; lord->reversing() && guard < 10000; ++guard) {
      shown.push_back(here());
      EXPECT_NEAR(marker->transform().eulerAngles().y, static_cast<float>(here()), 1e-3f)
          << "the turn recorded with that position";
      frames(1);
    }
    EXPECT_TRUE(lord->recordMoment) << "recording again";
    EXPECT_TRUE(lord->targetMovements.empty());
    return shown;
  }
  // Adding a half before the cast rounds to the nearest whole number, so 6.9999 reads as 7. This
  // holds for the positive positions used here.
  int here() const { return static_cast<int>(marker->transform().position().x + 0.5f); }

  engine::SceneObject* marker;
  TimeLord* lord;
};

// Stepping back from 3 by three would reach 0, which was not recorded, so the rewind ends there
// and entries 2 and 1 are dropped.
TEST_F(Rewind, PlaysNewestFirstThreeRecordedFramesPerShownFrame) {
  record(1, 10);
  EXPECT_EQ(playback(), (std::vector<int>{10, 7, 4, 1}));
  record(1, 3);
  EXPECT_EQ(playback(), (std::vector<int>{3}));
}

TEST_F(Rewind, GoesBackOnlyToTheLastClearAndOnlyOverWhatFollowedTheLastRewind) {
  record(1, 20);
  lord->ClearTargetMovements();  // a gate
  record(21, 27);
  EXPECT_EQ(playback(), (std::vector<int>{27, 24, 21}));
  record(30, 34);  // the second rewind sees only these
  EXPECT_EQ(playback(), (std::vector<int>{34, 31}));
  // Positions and rotations are paired by index. playback() has just found the positions empty, so
  // equal sizes mean the rotations were emptied too.
  EXPECT_EQ(lord->targetrotation.size(), lord->targetMovements.size());
}

TEST_F(Rewind, AnEmptyHistoryReleasesAtOnceAndRecordingCarriesOn) {
  lord->startReverse();
  EXPECT_FALSE(lord->reversing());
  EXPECT_TRUE(lord->recordMoment);
  record(1, 2);
  EXPECT_EQ(lord->targetMovements.size(), 2u);
}

// The first start shows 13 and the frame moves on to 10. A second start that took effect would
// disturb the sequence that continues from there.
TEST_F(Rewind, ASecondStartWhilePlayingIsIgnored) {
  record(1, 13);
  lord->startReverse();
  frames(1);
  lord->startReverse();  // pressed again mid-rewind
  std::vector<int> rest;
  for (int guard = 0; lord->reversing() && guard < 100; ++guard) {
    rest.push_back(here());
    frames(1);
  }
  EXPECT_EQ(rest, (std::vector<int>{10, 7, 4, 1}));
}

TEST_F(Rewind, AFrozenGameRecordsNothing) {
  record(1, 5);
  engine::Time::setTimeScale(0.f);
  frames(30);
  // The scale is global to the engine's clock, so it is put back before the test ends.
  engine::Time::setTimeScale(1.f);
  EXPECT_EQ(lord->targetMovements.size(), 5u);
}

TEST(RewindMemory, GrowsWithTheFramesRecordedAndShrinksBackWhenCleared) {
  FrameList list;
  const std::size_t empty = list.bytesHeld();
  for (int i = 0; i < 100000; ++i) list.push_back({static_cast<float>(i), 0.f, 0.f});
  EXPECT_EQ(list.size(), 100000u);
  EXPECT_EQ(list[0].x, 0.f);
  EXPECT_EQ(list[99999].x, 99999.f);
  // The first entry of the second block, where a mistake in splitting an index into block and
  // offset would show.
  EXPECT_EQ(list[FrameList::kBlock].x, static_cast<float>(FrameList::kBlock));
  const std::size_t perFrame = sizeof(glm::vec3);
  EXPECT_GE(list.bytesHeld(), 100000u * perFrame);
  EXPECT_LE(list.bytesHeld(), 100000u * perFrame + FrameList::kBlock * perFrame + 4096u)
      << "one partly filled block and the block index beyond the frames themselves";
  list.clear();
  EXPECT_TRUE(list.empty());
  // Clearing may keep one block for reuse. The sizes are unsigned, so holding less than an empty
  // list did would wrap round and fail as well.
  EXPECT_LE(list.bytesHeld() - empty, FrameList::kBlock * perFrame + 4096u);
}

// The real bus: frozen while the rewind plays, released where it ends.
class BusRewind : public LevelFixture {};

TEST_F(BusRewind, FreezesThePlayerBusOnlyWhileItPlaysWhenNoTargetIsSet) {
  // The recorder names no target here, so it has to find the player bus, which the test looks up
  // by the tag "sitcar".
  openScene("Rewind", R"({ "scene": "Rewind", "objects": [
    { "name": "Main Camera", "components": [ { "type": "Camera" }, { "type": "FollowCamera" } ] },
    { "name": "Road", "position": [0, -0.5, 100],
      "components": [ { "type": "BoxCollider", "size": [30, 1, 400] } ] },
    { "name": "Cars", "tag": "Cars", "components": [ { "type": "VehicleManager" } ],
      "children": [ { "prefab": "buses/bus1", "name": "Bus1", "position": [0, 1.7, 0] } ] },
    { "name": "Recorder", "components": [ { "type": "TimeLord" } ] } ] })");
  engine::SceneObject* bus = engine->findWithTag("sitcar");
  ASSERT_TRUE(bus);
  auto* body = bus->getComponent<physics::RigidBody>();
  TimeLord* lord = engine->findObjectOfType<TimeLord>();
  // Lets the bus drop onto the road first, so that the distance measured below comes from the
  // drive and not from settling.
  frames(60);
  const glm::vec3 start = bus->transform().position();
  body->setVelocity(bus->transform().forward() * 12.f);
  frames(60);
  const glm::vec3 away = bus->transform().position();
  // Without real travel the closing comparison with the start would pass even if the rewind moved
  // nothing.
  ASSERT_GT(glm::distance(start, away), 5.f);

  lord->startReverse();
  EXPECT_TRUE(body->isKinematic);
  while (lord->reversing()) frames(1);
  EXPECT_FALSE(body->isKinematic);
  // The history also covers the settling second, so the rewind runs back past the moment `start`
  // was read. The half unit allows for that.
  EXPECT_LT(glm::distance(bus->transform().position(), start), 0.5f) << "back where it began";
}

}  // namespace
