// The parking bay: the gauge over one second of game time, the parked bus, the single completion
// six seconds later, leaving during the filling, a bus with no slot, what counts as parked (the
// whole bus inside the lines, nearly stopped, backwards in a reverse bay) on the small bay and on
// the real bay levels, and Level4 played through.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "game/level/level_fixture.h"
#include "game_state/settings_keys.h"
#include "level/objectives/hotelfinallparking.h"
#include "platform/engine/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/follow_camera.h"
#include "support/level_sounds.h"
#include "support/passenger_scene.h"

using namespace testing_support;
using game::Hotelfinallparking;

namespace {

// Puts together a scene with five hidden buses, 20 m apart along x, and a bay that has slots and
// turners for the first four, which leaves bus 5 without a slot. Tests open it, set the chosen bus
// down in or around the 6 x 14 trigger volume, and run frames while reading the gauge, the bus's
// kinematic flag and the saved cash. Time is measured on the game clock from the moment of entry
// or of a full gauge. The real-bay cases load numbered levels instead and judge by the cash alone.
std::string BayLevel() {
  std::string buses, turners;
  for (int i = 1; i <= 5; ++i) {
    const std::string n = std::to_string(i);
    buses += std::string(i > 1 ? "," : "") + R"({ "name": "Bus)" + n +
             R"(", "tag": "sitcar", "shown": false, "position": [)" + std::to_string(i * 20) +
             R"(, 1, 0], "components": [ { "type": "RigidBody", "useGravity": false },
               { "type": "BoxCollider", "size": [2, 2, 4] } ] })";
    if (i <= 4) turners += std::string(i > 1 ? "," : "") + R"({ "name": "T)" + n + R"(" })";
  }
  return R"({ "scene": "Bay", "objects": [
    { "name": "Main Camera", "components": [ { "type": "Camera" }, { "type": "FollowCamera" } ] },
    { "name": "Cars", "tag": "Cars", "children": [ )" +
         buses + R"( ] },
    { "name": "Turners", "children": [ )" +
         turners + R"( ] },
    { "name": "Bay", "position": [0, 1, 60], "components": [
      { "type": "BoxCollider", "isTrigger": true, "size": [6, 4, 14] },
      { "type": "Hotelfinallparking",
        "parkingimage": "/PassengerHUD/PassengerCanvas/ParkingGauge:Image",
        "car1": "/Cars/Bus1", "car2": "/Cars/Bus2", "car3": "/Cars/Bus3", "car4": "/Cars/Bus4",
        "car1com": "/Turners/T1", "car2com": "/Turners/T2", "car3com": "/Turners/T3",
        "car4com": "/Turners/T4" } ],
      "children": [ { "name": "parking path" } ] },
    )" + LevelSounds() +
         R"(,
    { "prefab": "hud/level_hud", "name": "HUD" },
    { "prefab": "hud/passenger_hud", "name": "PassengerHUD" } ] })";
}

class Parking : public LevelFixture {
 protected:
  // The settings are stored before the scene opens, so that the level starts with them.
  // CurrentLevel and totalLevels are both 4, which is why a completion is later expected to move
  // totalLevels to 5 and pay 2000. selectedBus must be 1 to 5, the buses the scene holds.
  void open(int selectedBus = 1) {
    store.setInt(game::keys::SelectedBus, selectedBus);
    store.setInt(game::keys::CurrentLevel, 4);
    store.setInt(game::keys::totalLevels, 4);
    openScene("Bay", BayLevel());
    pressOk();
    frames(2);
    bay = engine->find("Bay")->getComponent<Hotelfinallparking>();
    bus = engine->find("Bus" + std::to_string(selectedBus));
  }
  // Driven in and out as the physics world reports it: the bus set down in the bay's middle.
  void enter() { place({0, 1, 60}); }
  void leave() { place({40, 1, 0}); }
  // The single physics step delivers the enter or leave report at once: after leave() the tests
  // expect an empty gauge without running a frame in between.
  void place(glm::vec3 at, float yawDegrees = 0.f) {
    bus->getComponent<physics::RigidBody>()->setPose(
        at, glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
    engine->physicsStepOnce();
  }
  // Dereferences the result unchecked, so the name must exist in the open scene.
  engine::SceneObject& named(std::string_view name) { return *FindNamed(*engine, name); }
  bool gaugeShown() { return named("ParkingGauge").shownInScene(); }
  float gaugeFill() { return named("ParkingGauge").getComponent<ui::Image>()->fillAmount(); }
  bool kinematic(int n) {
    return named("Bus" + std::to_string(n)).getComponent<physics::RigidBody>()->isKinematic;
  }
  // For a turn by a about the vertical, q.y is sin(a/2) and q.w is cos(a/2), so atan2 gives half
  // the angle: at 90 degrees both are 0.707, atan2 gives 45, doubled 90. The quaternions q and -q
  // are the same rotation but come out 360 degrees apart, so differences of yaw are compared
  // through std::remainder.
  float yaw(int n) {  // the turners only ever turn about the vertical
    const glm::quat q = named("T" + std::to_string(n)).transform().rotation();
    return glm::degrees(2.f * std::atan2(q.y, q.w));
  }
  bool complete() { return shown("HUDCanvas/GameCompleteDialog"); }
  // Frames of 1/60 s until `seconds` of game time have passed since `from`.
  void until(double from, double seconds) {
    while (engine->clock().time - from < seconds - 1e-9) engine->frame(1.0 / 60.0);
  }

  // Both are filled in by open() and are null until then. They are plain pointers into the open
  // scene and own nothing. RealBay never calls open(), so enter(), leave() and place() cannot be
  // used there.
  Hotelfinallparking* bay = nullptr;
  engine::SceneObject* bus = nullptr;
};

struct FrameCase {
  const char* name;
  std::vector<double> frames;  // adding up to one second
};

void PrintTo(const FrameCase& c, std::ostream* os) {
  *os << c.name;
}

class GaugeFill : public Parking, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(GaugeFill, ReachesExactlyOneAfterOneSecondHoweverTheFramesFall) {
  open();
  enter();
  EXPECT_TRUE(gaugeShown());
  const auto& steps = GetParam().frames;
  // Runs every frame but the last, so the gauge must still be short of full. Writing i + 1 <
  // size() rather than size() - 1 avoids unsigned wrap-around, but steps.back() below still needs
  // at least one frame in the list.
  for (std::size_t i = 0; i + 1 < steps.size(); ++i) engine->frame(steps[i]);
  EXPECT_LT(bay->fill(), 1.f);
  EXPECT_FALSE(kinematic(1)) << "not parked before the second is up";
  engine->frame(steps.back());
  // Compared exactly, not within a tolerance: whatever rounding the frame times add up to, a full
  // gauge has to read 1 and not a value just beside it.
  EXPECT_EQ(bay->fill(), 1.f);
  EXPECT_EQ(gaugeFill(), 1.f);
  EXPECT_TRUE(kinematic(1));
}

std::vector<double> Repeat(int n, double each) {
  return std::vector<double>(static_cast<std::size_t>(n), each);
}

// A sixtieth, a tenth and a seventh have no exact binary form, so their sums can miss 1 by a
// rounding error. The uneven lists end in a large frame, 0.3 or 0.2, so the gauge is well short of
// full just before it.
INSTANTIATE_TEST_SUITE_P(Frames, GaugeFill,
                         ::testing::Values(FrameCase{"Sixtieths", Repeat(60, 1.0 / 60.0)},
                                           FrameCase{"Tenths", Repeat(10, 0.1)},
                                           FrameCase{"Sevenths", Repeat(7, 1.0 / 7.0)},
                                           FrameCase{"Uneven", {0.3, 0.1, 0.2, 0.05, 0.05, 0.3}},
                                           FrameCase{"Jittery",
                                                     {0.013, 0.029, 0.007, 0.251, 0.2, 0.3, 0.2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Parking, AFullGaugeParksTheBusTurnsItsSlotAndCompletesOnceSixSecondsLater) {
  // A bus other than the first, so that a bay which took slot 1 regardless would fail.
  open(2);
  enter();
  const double enteredAt = engine->clock().time;
  until(enteredAt, 1.0);
  const double fullAt = engine->clock().time;
  // Taken as the baseline because the turner may already have moved during the frame that filled
  // the gauge.
  const float yawAtFull = yaw(2);
  EXPECT_TRUE(kinematic(2));
  for (int other : {1, 3, 4}) EXPECT_FALSE(kinematic(other)) << "only the slot's bus: " << other;
  EXPECT_FALSE(shown("HUDCanvas/Accelerator"));
  EXPECT_FALSE(gaugeShown());
  EXPECT_FALSE(named("parking path").shownInScene());
  EXPECT_FALSE(vehicle::FollowCamera::main()->followVelocity);

  frames(10);
  // Ten frames at half a degree make 5. The remainder folds the difference into -180 to 180, so a
  // turn from 358 to 3 degrees, a plain difference of -355, still counts as 5.
  EXPECT_NEAR(std::remainder(yaw(2) - yawAtFull, 360.f), 5.f, 1e-3f) << "half a degree a frame";
  EXPECT_FLOAT_EQ(yaw(1), 0.f);
  // 5.9 and 6.05 stand on either side of the six seconds, each further from it than one frame of
  // about 0.017 s.
  until(fullAt, 5.9);
  EXPECT_FALSE(complete());
  until(fullAt, 6.05);
  EXPECT_TRUE(complete());
  EXPECT_EQ(store.getInt(game::keys::UserCash), 2000);
  EXPECT_EQ(store.getInt(game::keys::totalLevels), 5);

  engine->setTimeScale(0.f);
  const float frozenYaw = yaw(2);
  // Frames are counted here because until() waits for the game clock, which stands still at time
  // scale 0, and would never return.
  frames(4);
  EXPECT_NEAR(std::remainder(yaw(2) - frozenYaw, 360.f), 2.f, 1e-3f)
      << "it turns on frames, not on the game clock";
  engine->setTimeScale(1.f);
  // Long enough for a second completion to come six seconds after the first, and for another after
  // that.
  until(fullAt, 20);
  EXPECT_EQ(store.getInt(game::keys::UserCash), 2000) << "paid once";
}

TEST_F(Parking, LeavingDuringTheFillingEmptiesTheGaugeAndTheNextEntryStartsFromNothing) {
  open();
  enter();
  const double firstAt = engine->clock().time;
  // About 0.6 of the gauge, far enough past the 0.5 checked next to leave room for a frame either
  // way.
  until(firstAt, 0.6);
  EXPECT_GT(bay->fill(), 0.5f);
  leave();
  EXPECT_EQ(bay->fill(), 0.f);
  EXPECT_EQ(gaugeFill(), 0.f);
  EXPECT_FALSE(gaugeShown());
  frames(30);
  EXPECT_EQ(bay->fill(), 0.f) << "nothing fills it while outside";

  enter();
  const double againAt = engine->clock().time;
  until(againAt, 0.6);
  // Had the first 0.6 s been kept, another 0.6 s would have filled the gauge and parked the bus;
  // below 0.7 means it began at zero.
  EXPECT_LT(bay->fill(), 0.7f);
  EXPECT_FALSE(kinematic(1));
  // One second to fill and six to complete make 7, with one to spare.
  until(againAt, 8);
  EXPECT_TRUE(complete());
}

TEST_F(Parking, ABusWithNoSlotIsNotFrozenButTheLevelStillCompletes) {
  // Bus 5 exists in the scene but the bay names only car1 to car4.
  open(5);
  enter();
  const double enteredAt = engine->clock().time;
  until(enteredAt, 1.5);
  EXPECT_FALSE(kinematic(5));
  for (int n = 1; n <= 4; ++n) {
    EXPECT_FALSE(kinematic(n));
    EXPECT_FLOAT_EQ(yaw(n), 0.f);
  }
  EXPECT_FALSE(shown("HUDCanvas/Accelerator"));
  EXPECT_FALSE(gaugeShown());
  EXPECT_FALSE(named("parking path").shownInScene());
  // One second of filling, six of waiting and a margin of 0.1 s.
  until(enteredAt, 7.1);
  EXPECT_TRUE(complete());
}

// Where and how the bus stands in the 6 x 14 bay (a 2 x 4 bus), and whether a second of it parks.
struct StandCase {
  const char* name;
  glm::vec3 offset;  // from the bay's middle
  float yaw;         // degrees; 0 faces the bay's +z
  float speed;       // m/s along x, kept up (no gravity, no friction)
  // Copied to the bay's reverseIn before the bus is set down.
  bool reverseBay;
  bool parks;
};

void PrintTo(const StandCase& c, std::ostream* os) {
  *os << c.name;
}

class Standing : public Parking, public ::testing::WithParamInterface<StandCase> {};

TEST_P(Standing, OnlyTheWholeBusInsideNearlyStoppedAndTheRightWayRoundParks) {
  const StandCase c = GetParam();
  open();
  // Set before place(), whose physics step already reports the entry, so the bay never sees the
  // bus under the other rule.
  bay->reverseIn = c.reverseBay;
  place(glm::vec3(0, 1, 60) + c.offset, c.yaw);
  auto* body = bus->getComponent<physics::RigidBody>();
  const double from = engine->clock().time;
  while (engine->clock().time - from < 1.5) {
    // Set again before each frame so that the speed holds for the whole 1.5 s. Rolling covers 0.9
    // m, from x = -1 to -0.1, and stays well inside the lines, so speed alone is what refuses it.
    body->setVelocity({c.speed, 0, 0});
    engine->frame(1.0 / 60.0);
  }
  EXPECT_EQ(kinematic(1), c.parks);
  // A refused stand must leave the gauge at exactly zero, not partly filled.
  EXPECT_EQ(bay->fill(), c.parks ? 1.f : 0.f);
  EXPECT_TRUE(gaugeShown() != c.parks) << "the gauge shows while the bus is in, until parked";
}

// The lines lie 3 m to the side and 7 m to the end of the middle; the bus reaches 1 m and 2 m. At
// x = 2.2 it is 0.2 m over and still parks, at 2.5 it is 0.5 m over and does not. Turned 30
// degrees it reaches cos 30 + 2 sin 30 = 1.87 m sideways, so from 1.5 it is 0.37 m over. The speed
// limit lies between 0.3 and 0.6 m/s.
INSTANTIATE_TEST_SUITE_P(
    Stands, Standing,
    ::testing::Values(StandCase{"WhollyInside", {0, 0, 0}, 0, 0, false, true},
                      StandCase{"HalfOverTheEndLine", {0, 0, 6}, 0, 0, false, false},
                      StandCase{"ACornerOverTheSideLine", {2.5f, 0, 0}, 0, 0, false, false},
                      StandCase{"ACornerWithinTheTolerance", {2.2f, 0, 0}, 0, 0, false, true},
                      StandCase{"SkewedOverTheSideLine", {1.5f, 0, 0}, 30, 0, false, false},
                      StandCase{"Rolling", {-1, 0, 0}, 0, 0.6f, false, false},
                      StandCase{"CreepingToAHalt", {0, 0, 0}, 0, 0.3f, false, true},
                      StandCase{"NoseFirstInAReverseBay", {0, 0, 0}, 0, 0, true, false},
                      StandCase{"BackedIntoAReverseBay", {0, 0, 0}, 180, 0, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Parking, AGaugeHalfFullEmptiesWhenTheBusRollsOverTheLineAndOthersLeavingDoNot) {
  open();
  enter();
  until(engine->clock().time, 0.6);
  EXPECT_GT(bay->fill(), 0.5f);
  // The bus now covers z from 64 to 68 and the volume ends at 67, so it still overlaps and this is
  // not a departure. The gauge has to empty because of where the bus stands.
  place({0, 1, 66});  // still in the volume, half over the end line
  frames(1);
  EXPECT_EQ(bay->fill(), 0.f) << "held means held";
  EXPECT_TRUE(gaugeShown());
  place({0, 1, 60});
  until(engine->clock().time, 0.6);
  // Bus3 was never in the bay; its collider is passed by hand to show that a leave report is
  // matched against the driven bus.
  bay->onTriggerLeave(*named("Bus3").getComponent<physics::Collider>());
  EXPECT_GT(bay->fill(), 0.5f) << "a stray collider leaving is not the bus leaving";
}

TEST_F(Parking, TheWorldsReportsDriveTheBayAndFreezingTheBusDoesNotEmptyIt) {
  open();
  // Sets the pose without the extra physics step that place() makes, so the entry must be reported
  // during ordinary frames. glm::quat takes w first, so this is no rotation.
  bus->getComponent<physics::RigidBody>()->setPose({0, 1, 60}, glm::quat(1, 0, 0, 0));
  frames(3);
  EXPECT_TRUE(gaugeShown()) << "the bus drove in";
  frames(90);
  EXPECT_TRUE(kinematic(1));
  EXPECT_EQ(bay->fill(), 1.f) << "still parked once frozen";
  // With the 93 frames before, this makes about 7.5 s, past the one second of filling and the six
  // of waiting.
  frames(6 * 60);
  EXPECT_TRUE(complete());
}

// The real bay levels: the bus set down by hand where a player might leave it, then left alone.
struct RealBayCase {
  const char* name;
  int level;
  glm::vec3 offset;  // from the bay's middle, in the bay's frame
  float yaw;         // degrees from the bay's +z (the way in nose first)
  bool wins;
};

void PrintTo(const RealBayCase& c, std::ostream* os) {
  *os << c.name;
}

class RealBay : public Parking, public ::testing::WithParamInterface<RealBayCase> {};

TEST_P(RealBay, OnlyAWholeStoppedBusTheRightWayRoundWins) {
  const RealBayCase c = GetParam();
  store.setInt(game::keys::CurrentLevel, c.level);
  store.setInt(game::keys::totalLevels, c.level);
  openLevel(c.level);
  pressOk();
  frames(2);
  engine::SceneObject* parkingBay = engine->find("ParkingBay");
  engine::SceneObject* driven = engine->findWithTag("sitcar");
  ASSERT_TRUE(parkingBay && driven);
  const glm::quat bayTurn = parkingBay->transform().rotation();
  // The offset is turned by the bay's rotation first, so z runs along the bay whichever way it
  // faces in the level.
  glm::vec3 at = parkingBay->transform().position() + bayTurn * c.offset;
  // The height comes from the bus as the level placed it, because the bay's own origin need not be
  // at the height the bus rides.
  at.y = driven->transform().position().y;
  driven->getComponent<physics::RigidBody>()->setPose(
      at, bayTurn * glm::angleAxis(glm::radians(c.yaw), glm::vec3(0, 1, 0)));
  // Nine seconds: one to fill, six to complete, and two for the bus to come to rest.
  frames(9 * 60);
  // The reward is 500 times the level, 3500 for level 7. The default of 0 covers a run in which no
  // cash was ever stored.
  EXPECT_EQ(store.getInt(game::keys::UserCash, 0), c.wins ? 500 * c.level : 0);
}

// The two level 7 rows are nearly the same spot with opposite headings, and the backed-in one
// wins, so that bay is a reverse bay. On levels 4 and 11 a bus facing nose first at the middle
// wins.
INSTANTIATE_TEST_SUITE_P(
    Levels, RealBay,
    ::testing::Values(RealBayCase{"Level4Inside", 4, {0, 0, 0}, 0, true},
                      RealBayCase{"Level4HalfIn", 4, {0, 0, -6.5f}, 0, false},
                      RealBayCase{"Level4AcrossTheLine", 4, {2.6f, 0, 0}, 0, false},
                      RealBayCase{"Level7BackedIn", 7, {0, 0, -0.5f}, 180, true},
                      RealBayCase{"Level7NoseFirst", 7, {0, 0, 0.5f}, 0, false},
                      RealBayCase{"Level11Inside", 11, {0, 0, 0}, 0, true},
                      RealBayCase{"Level11OneMetreIn", 11, {0, 0, -11.f}, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
