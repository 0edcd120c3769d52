/*
 * Checks how trigger overlaps are reported: an enter when one begins, a stay on each later step,
 * and one leave when it ends. Each test places objects, attaches probes to those it wants to
 * listen to, runs a fixed number of steps and then reads the shared list behind reports(), whose
 * entries read "receiver:kind:other". A probe has to be attached before the steps it should
 * record, and expectations match on object names, so they still work once an object is destroyed.
 * The parameterised suite repeats one setup for many ways of ending an overlap.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <functional>

#include "platform/engine/object.h"
#include "world_fixture.h"

using namespace physics_testing;
using engine::SceneObject;
using physics::BoxCollider;
using physics::RigidBody;
using physics::SphereCollider;

namespace {

class Triggers : public WorldFixture {};

// Keeps the entries of one receiver, in the order they were reported, with "receiver:" cut off.
// The colon is part of the prefix, so asking for "Ball" does not pick up entries of "Ball1".
std::vector<std::string> reportsOf(const std::string& receiver) {
  std::vector<std::string> out;
  for (const auto& r : reports())
    if (r.rfind(receiver + ":", 0) == 0) out.push_back(r.substr(receiver.size() + 1));
  return out;
}

TEST_F(Triggers, EnterOnceStayEveryStepLeaveOnceOnBothObjects) {
  SceneObject& zone = box("Zone", {0.f, 0.f, 0.f}, {2.f, 2.f, 2.f}, true);
  // The local name hides the fixture's method even inside its own initialiser, so the call needs
  // this->.
  SceneObject& ball = this->ball("Ball", {-5.f, 0.f, 0.f});
  probe(zone);
  probe(ball);
  // In 100 steps the ball travels 10 units, from x = -5 to 5, and ends well clear of the zone, so
  // the leave falls inside the run.
  ball.getComponent<RigidBody>()->setVelocity({5.f, 0.f, 0.f});  // 0.1 per step
  steps(100);
  for (const std::string who : {"Zone", "Ball"}) {
    const auto seen = reportsOf(who);
    const std::string other = who == std::string("Zone") ? "Ball" : "Zone";
    // front() and back() below need a list that is not empty, so the test stops here if an enter,
    // a stay and a leave cannot all be there.
    ASSERT_GE(seen.size(), 3u) << who;
    EXPECT_EQ(seen.front(), "enter:" + other) << who;
    EXPECT_EQ(seen.back(), "leave:" + other) << who;
    // Overlapping from x = -1.5 to 1.5: about 30 steps, one of them the enter.
    const auto stays = std::count(seen.begin(), seen.end(), "stay:" + other);
    // Everything but the first and last entry has to be a stay, which also rules out a second
    // enter or leave in between.
    EXPECT_EQ(stays, static_cast<long>(seen.size()) - 2) << who;
    // 30 overlapping steps less the enter give 29; the margin of 2 allows for rounding where the
    // shapes just touch at either end.
    EXPECT_NEAR(stays, 29, 2) << who;
  }
}

TEST_F(Triggers, ReportsReachSwitchedOffBehavioursAndTheObjectOfTheBody) {
  SceneObject& bus = engine->createObject("Bus");
  auto& rb = bus.addComponent<RigidBody>();
  // Without gravity the bus stays level with the stop while the steps run.
  rb.useGravity = false;
  SceneObject& front = engine->createObject("Front", &bus);
  front.transform().localPosition = {0.f, 0.f, 4.f};
  front.addComponent<BoxCollider>();
  probe(bus).setEnabled(false);
  probe(front);
  SceneObject& stop = box("Stop", {0.f, 0.f, 4.f}, {1.f, 1.f, 1.f}, true);
  probe(stop);
  steps(2);
  EXPECT_EQ(reportCount("Bus:enter:Stop"), 1) << "the body's object hears of its child, even "
                                                 "with its behaviour switched off";
  EXPECT_EQ(reportCount("Front:enter:Stop"), 1);
  // The trigger is told of the object that carries the collider, not of the parent that carries
  // the body.
  EXPECT_EQ(reportCount("Stop:enter:Front"), 1);
  // Two steps give one enter and then one stay, as the step that reports the enter adds no stay.
  EXPECT_EQ(reportCount("Bus:stay:Stop"), 1);
}

TEST_F(Triggers, StaticPiecesAndABodysOwnTriggersNeverOverlap) {
  box("Road", {0.f, 0.f, 0.f}, {4.f, 1.f, 4.f});
  probe(box("Zone", {0.f, 0.f, 0.f}, {2.f, 2.f, 2.f}, true));
  SceneObject& bus = ball("Bus", {10.f, 0.f, 0.f});
  SceneObject& sensor = engine->createObject("Sensor", &bus);
  // The sensor sits at the bus's own centre, inside its sphere, but both belong to the same body.
  // The bus at x = 10 is also far from the zone, so any entry would come from a pair that should
  // not count.
  sensor.addComponent<BoxCollider>().isTrigger = true;
  probe(bus);
  steps(3);
  EXPECT_THAT(reports(), ::testing::IsEmpty());
}

// Every way an overlap can end gets one leave, to each side still there to hear it.
struct Ending {
  const char* name;
  // Runs between two batches of steps, while the overlap is in progress.
  std::function<void(SceneObject& zone, SceneObject& ball)> end;
  // Whether the zone's probe should get the leave; when false, the test demands that there is
  // none.
  bool zoneHears;
  bool ballHears;
};

// GoogleTest finds this by argument type and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const Ending& c, std::ostream* os) {
  *os << c.name;
}

// The fixture is already a GoogleTest test class, so only the parameter interface is added to it.
class OverlapEnds : public WorldFixture, public ::testing::WithParamInterface<Ending> {};

TEST_P(OverlapEnds, WithOneLeave) {
  SceneObject& zone = box("Zone", {0.f, 0.f, 0.f}, {2.f, 2.f, 2.f}, true);
  SceneObject& ball = this->ball("Ball", {0.f, 0.f, 0.f});
  probe(zone);
  probe(ball);
  steps(3);
  // The overlap must have begun on both sides, or a missing leave later would say nothing about
  // the way it ended.
  ASSERT_EQ(reportCount("Zone:enter:Ball"), 1);
  ASSERT_EQ(reportCount("Ball:enter:Zone"), 1);
  GetParam().end(zone, ball);
  steps(3);
  EXPECT_EQ(reportCount("Zone:leave:Ball"), GetParam().zoneHears ? 1 : 0);
  EXPECT_EQ(reportCount("Ball:leave:Zone"), GetParam().ballHears ? 1 : 0);
  for (const std::string who : {"Zone", "Ball"}) {
    const auto seen = reportsOf(who);
    auto leave = std::find_if(seen.begin(), seen.end(),
                              [](const std::string& s) { return s.rfind("leave:", 0) == 0; });
    if (leave != seen.end()) {
      // The search stops at the first leave, so this fails on a late stay, a new enter or a second
      // leave alike.
      EXPECT_EQ(leave + 1, seen.end()) << who << ": nothing after leave";
    }
  }
}

void setPose(SceneObject& o, const glm::vec3& p) {
  o.getComponent<RigidBody>()->setPose(p, glm::quat(1.f, 0.f, 0.f, 0.f));
}

// Hiding or destroying an object silences its own probe, while switching off or removing just a
// collider or body leaves both probes listening. The moves to x = 9 clear the zone, whose side is
// at x = 1, by far more than the ball's radius. With its body off, the ball counts as a static
// piece, and static pieces do not overlap. The names become part of the test names, so they must
// be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Triggers, OverlapEnds,
    ::testing::Values(
        Ending{"BallTeleported",
               [](SceneObject&, SceneObject& b) {
                 setPose(b, {9.f, 0.f, 0.f});
               },
               true, true},
        Ending{"BallMovedByScript",
               [](SceneObject&, SceneObject& b) {
                 b.transform().localPosition = {9.f, 0.f, 0.f};
               },
               true, true},
        Ending{"BallHidden", [](SceneObject&, SceneObject& b) { b.setShown(false); }, true, false},
        Ending{"BallDestroyed", [](SceneObject&, SceneObject& b) { engine::destroy(b); }, true,
               false},
        Ending{"BallColliderOff",
               [](SceneObject&, SceneObject& b) {
                 b.getComponent<SphereCollider>()->setEnabled(false);
               },
               true, true},
        Ending{"BallBodyOff",
               [](SceneObject&, SceneObject& b) { b.getComponent<RigidBody>()->setEnabled(false); },
               true, true},
        Ending{"ZoneHidden", [](SceneObject& z, SceneObject&) { z.setShown(false); }, false, true},
        Ending{"ZoneDestroyed", [](SceneObject& z, SceneObject&) { engine::destroy(z); }, false,
               true},
        Ending{
            "ZoneColliderOff",
            [](SceneObject& z, SceneObject&) { z.getComponent<BoxCollider>()->setEnabled(false); },
            true, true},
        Ending{
            "ZoneColliderDestroyed",
            [](SceneObject& z, SceneObject&) { engine::destroy(*z.getComponent<BoxCollider>()); },
            true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Triggers, HidingAndDestroyingInsideAReportIsSafe) {
  SceneObject& zone = box("Zone", {0.f, 0.f, 0.f}, {4.f, 4.f, 4.f}, true);
  ball("Ball1", {-1.f, 0.f, 0.f});
  SceneObject& b2 = ball("Ball2", {0.f, 0.f, 0.f});
  SceneObject& b3 = ball("Ball3", {1.f, 0.f, 0.f});
  probe(b2);
  probe(b3);
  // The callback changes the world while enters are still being handed out. Ball1 has to be
  // reported first: the zone then hears nothing of Ball2, although Ball2 itself still gets its
  // enter and its leave.
  probe(zone).atEnter = [&](Probe&, physics::Collider& other) {
    other.object().setShown(false);  // leaves mid-report
    engine::destroy(zone);           // and the trigger goes at the end of the frame
    engine::destroy(b3);
  };
  steps(4);
  EXPECT_EQ(reportCount("Zone:enter:Ball1"), 1);
  EXPECT_EQ(reportCount("Zone:enter:Ball2"), 0) << "a trigger being destroyed hears no more";
  EXPECT_EQ(reportCount("Ball2:enter:Zone"), 1);
  EXPECT_EQ(reportCount("Ball2:leave:Zone"), 1);
  EXPECT_EQ(reportCount("Ball3:leave:Zone"), 0) << "destroyed with it";
  // With the zone gone, further steps must add nothing; a pair left behind would show up here as
  // more stays or a late leave.
  const auto total = reports().size();
  steps(3);
  EXPECT_EQ(reports().size(), total);
}

}  // namespace
