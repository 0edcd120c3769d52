// The small level triggers: the camera-height zones, the one-shot animation trigger, the traffic
// cars that turn solid after a second and the contact log.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "game/level/level_fixture.h"
#include "level/objectives/animations_script.h"
#include "level/objectives/camera_height_zone.h"
#include "platform/physics/collider.h"
#include "platform/render/animator.h"
#include "platform/vehicle/follow_camera.h"

using namespace testing_support;

namespace {

// Scenes are written inline as JSON, opened through the level fixture, and judged by the state of
// their components afterwards. The zone and animation tests call onTriggerEnter by hand with a
// named object's collider, so positions play no part in them. The traffic and contact tests run
// frames and let the clock or the physics do the work. Bus and Car differ in this scene by name
// and by the sitcar tag, which makes Car the counter-example wherever something should answer to
// the bus. A scene has to be open before any of the helpers is used.
constexpr const char* kZones = R"({ "scene": "Zones", "objects": [
  { "name": "Main Camera", "components": [ { "type": "Camera" },
                                           { "type": "FollowCamera", "height": 4.5 } ] },
  { "name": "Low", "components": [ { "type": "CameraAngleScript" } ] },
  { "name": "High", "components": [ { "type": "OffRoundAngle" } ] },
  { "name": "Bus", "tag": "sitcar", "components": [ { "type": "BoxCollider" } ] },
  { "name": "Car", "components": [ { "type": "BoxCollider" } ] },
  { "name": "Dancer", "components": [ { "type": "Animator" } ] },
  { "name": "Once", "components": [ { "type": "AnimationsScript", "anim1": "/Dancer:Animator" } ] },
  { "name": "Traffic", "children": [
    { "name": "Car1", "components": [ { "type": "BoxCollider", "enabled": false } ] },
    { "name": "Car2", "components": [ { "type": "BoxCollider", "enabled": false } ] } ],
    "components": [ { "type": "EnableTrafficColliders",
                      "trafficCars": ["/Traffic/Car1:BoxCollider", "/Traffic/Car2:BoxCollider"] } ] }
  ] })";

class MinorTriggers : public LevelFixture {
 protected:
  void open() { openScene("Zones", kZones); }
  // Dereferences both lookups unchecked, so the name must belong to an object with a collider in
  // the scene now open.
  physics::Collider& collider(const char* name) {
    return *engine->find(name)->getComponent<physics::Collider>();
  }
  // Any letter other than L goes to the High zone, so a new zone needs its own branch here before
  // it can appear in a case string.
  void enterZone(char zone, const char* who) {
    if (zone == 'L')
      engine->find("Low")->getComponent<game::CameraAngleScript>()->onTriggerEnter(collider(who));
    else
      engine->find("High")->getComponent<game::OffRoundAngle>()->onTriggerEnter(collider(who));
  }
  float height() { return vehicle::FollowCamera::main()->height; }
};

struct ZoneCase {
  const char* name;
  std::string zones;  // L: the low-bridge zone, H: the zone after it, in order of entry
  const char* who;
  float height;
};

void PrintTo(const ZoneCase& c, std::ostream* os) {
  *os << c.name;
}

class CameraZones : public MinorTriggers, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(CameraZones, EachZoneSetsItsHeightForTheBusOnly) {
  open();
  // Entries run in string order and the last one decides: LH ends at 2.81, HL at -5. OtherCar
  // expects 4.5, the height the scene gives the camera, which shows that neither zone touched it.
  for (char z : GetParam().zones) enterZone(z, GetParam().who);
  EXPECT_FLOAT_EQ(height(), GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Entries, CameraZones,
                         ::testing::Values(ZoneCase{"Low", "L", "Bus", -5.f},
                                           ZoneCase{"LowTwice", "LL", "Bus", -5.f},
                                           ZoneCase{"LowThenHigh", "LH", "Bus", 2.81f},
                                           ZoneCase{"HighThenLow", "HL", "Bus", -5.f},
                                           ZoneCase{"HighOnly", "H", "Bus", 2.81f},
                                           ZoneCase{"OtherCar", "LH", "Car", 4.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MinorTriggers, TheAnimationTriggerFiresOnceForTheBusAndIsUsedUp) {
  open();
  auto& once = *engine->find("Once")->getComponent<game::AnimationsScript>();
  auto* dancer = engine->find("Dancer")->getComponent<render::Animator>();
  // Car has to come before Bus: the bus uses the trigger up, and a later check with Car would
  // prove nothing.
  once.onTriggerEnter(collider("Car"));
  // The animator parameter is itself named "true"; the string is a name, not a value.
  EXPECT_FALSE(dancer->GetBool("true")) << "another car does nothing";
  EXPECT_TRUE(once.object().shownInScene());
  once.onTriggerEnter(collider("Bus"));
  EXPECT_TRUE(dancer->GetBool("true"));
  EXPECT_FALSE(once.object().shownInScene()) << "used up: no more reports reach it";
}

TEST_F(MinorTriggers, TrafficCarsTurnSolidOneSecondOfGameTimeAfterTheStart) {
  open();
  auto car = [&](const char* n) { return engine->find(n)->getComponent<physics::Collider>(); };
  engine->setTimeScale(0.f);
  // Two seconds' worth of frames, twice the delay, so a timer that ran on frames or real time
  // would have switched the colliders on by now.
  frames(120);
  EXPECT_FALSE(car("Car1")->enabled()) << "a stopped clock holds them back";
  engine->setTimeScale(1.f);
  // 55 frames are about 0.92 s and the next 10 bring the total to about 1.08 s, so the two checks
  // stand on either side of the one-second mark.
  frames(55);
  EXPECT_FALSE(car("Car2")->enabled());
  frames(10);
  EXPECT_TRUE(car("Car1")->enabled());
  EXPECT_TRUE(car("Car2")->enabled());
}

TEST_F(MinorTriggers, ASolidContactIsLoggedButATriggerIsNot) {
  // The ground's top is at y = 0. Ghost fills y from -0.5 to 1.5 at x = 5, straight below Sensor,
  // which must pass through it to land; Crate falls clear of it at x = 0.
  openScene("Contacts", R"({ "scene": "Contacts", "objects": [
    { "name": "Ground", "position": [0, -0.5, 0],
      "components": [ { "type": "BoxCollider", "size": [50, 1, 50] } ] },
    { "name": "Ghost", "position": [5, 0.5, 0],
      "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] } ] },
    { "name": "Crate", "position": [0, 3, 0], "components": [
      { "type": "RigidBody" }, { "type": "BoxCollider" }, { "type": "CollisionDetection" } ] },
    { "name": "Sensor", "position": [5, 3, 0], "components": [
      { "type": "RigidBody" }, { "type": "SphereCollider", "radius": 0.3 },
      { "type": "CollisionDetection" } ] } ] })");
  // A third of a second of fall is roughly half a metre from y = 3, so neither body has reached
  // the ground, nor Sensor the trigger.
  frames(20);
  EXPECT_EQ(logCount("Colliding"), 0) << "still falling";
  frames(120);
  // One line from Crate and one from Sensor; a report for Ghost would make it three.
  EXPECT_EQ(logCount("Colliding"), 2) << "each landing once, nothing for the trigger on the way";
}

}  // namespace
