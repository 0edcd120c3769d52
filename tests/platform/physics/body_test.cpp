/*
 * Checks rigid bodies against a running physics world: forces, moves made by scripts, sleep,
 * contacts, and bodies that join or leave. A test builds objects, calls steps() to advance in
 * fixed steps of 0.02 s, and compares transforms and velocities with values worked out by hand.
 * Components enter the world during a step and not when they are added, so many tests step once or
 * more before they look at anything. Probes on objects record begin, enter and leave reports,
 * which the tests count by text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/object.h"
#include "world_fixture.h"

using namespace physics_testing;
using engine::SceneObject;
using physics::BoxCollider;
using physics::ForceMode;
using physics::RigidBody;

namespace {

class Bodies : public WorldFixture {
 protected:
  // Builds a unit cube with a body that falls by default. Tests that want it kinematic or without
  // gravity change that before the first step.
  SceneObject& crate(const std::string& name, const glm::vec3& p) {
    SceneObject& o = engine->createObject(name);
    o.transform().localPosition = p;
    o.addComponent<RigidBody>();
    o.addComponent<BoxCollider>();
    return o;
  }
};

TEST_F(Bodies, ForceModesOverOneStep) {
  struct Case {
    ForceMode mode;
    float mass;
    // Force gives 2 * 0.02 / mass, so 0.01 at mass 4, and Impulse gives 2 / mass, so 0.5.
    // Acceleration and VelocityChange leave the mass out.
    float expected;  // velocity after one step of a push of 2 along x
  };
  const Case cases[] = {
      {ForceMode::Force, 1.f, 0.04f},        {ForceMode::Force, 4.f, 0.01f},
      {ForceMode::Acceleration, 1.f, 0.04f}, {ForceMode::Acceleration, 4.f, 0.04f},
      {ForceMode::Impulse, 1.f, 2.f},        {ForceMode::Impulse, 4.f, 0.5f},
      {ForceMode::VelocityChange, 1.f, 2.f}, {ForceMode::VelocityChange, 4.f, 2.f},
  };
  std::vector<RigidBody*> bodies;
  for (std::size_t i = 0; i < std::size(cases); ++i)
    bodies.push_back(ball("B" + std::to_string(i), {10.f * i, 0.f, 0.f}, cases[i].mass)
                         .getComponent<RigidBody>());
  steps(1);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    bodies[i]->addForce({2.f, 0.f, 0.f}, cases[i].mode);
  steps(1);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_NEAR(bodies[i]->velocity().x, cases[i].expected, 1e-4f)
        << "mode " << static_cast<int>(cases[i].mode) << ", mass " << cases[i].mass;
  // The next step carries no leftover force.
  steps(1);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_NEAR(bodies[i]->velocity().x, cases[i].expected, 1e-4f);
}

TEST_F(Bodies, PushesBeforeTheFirstStepAreKept) {
  auto& rb = *ball("B", {0.f, 0.f, 0.f}, 2.f).getComponent<RigidBody>();
  rb.addForce({4.f, 0.f, 0.f}, ForceMode::Impulse);
  // The velocity is set after the push and before the body is in the world, yet both must count: x
  // is 4 / 2 = 2 from the impulse and y is the 1 set here.
  rb.setVelocity({0.f, 1.f, 0.f});
  steps(1);
  EXPECT_NEAR(rb.velocity().x, 2.f, 1e-4f);
  EXPECT_NEAR(rb.velocity().y, 1.f, 1e-4f);
}

TEST_F(Bodies, ObjectFollowsItsFallingBodyAndScriptMovesCarryTheBody) {
  SceneObject& c = crate("Crate", {0.f, 10.f, 0.f});
  steps(50);  // one second of fall
  // The exact fall is 4.905. A solver that updates speed before position falls about 5.00 in 50
  // steps, which the tolerance allows for.
  EXPECT_NEAR(c.transform().position().y, 10.f - 0.5f * 9.81f, 0.15f);
  // A script writes the transform directly. The next step has to move the body there instead of
  // putting the object back where the body was.
  c.transform().localPosition = {5.f, 20.f, 0.f};
  steps(1);
  EXPECT_NEAR(c.transform().position().x, 5.f, 1e-4f);
  EXPECT_LT(c.transform().position().y, 20.f) << "moved, still falling";
}

TEST_F(Bodies, SetPoseTeleportsWithoutSweepOrLeftoverMotion) {
  SceneObject& wall = box("Wall", {5.f, 0.f, 0.f}, {1.f, 10.f, 10.f});
  probe(wall);
  SceneObject& b = ball("Ball", {0.f, 0.f, 0.f});
  probe(b);
  auto& rb = *b.getComponent<RigidBody>();
  rb.setVelocity({3.f, 0.f, 0.f});
  rb.setAngularVelocity({0.f, 2.f, 0.f});
  steps(5);
  const glm::quat turn = glm::angleAxis(1.f, glm::vec3(0.f, 1.f, 0.f));
  // The wall stands at x 5, between the ball and its new place. The pose shows on the object at
  // once, before any step, and both velocities are cleared.
  rb.setPose({10.f, 0.f, 0.f}, turn);
  EXPECT_EQ(b.transform().position(), glm::vec3(10.f, 0.f, 0.f));
  EXPECT_EQ(rb.velocity(), glm::vec3(0.f));
  EXPECT_EQ(rb.angularVelocity(), glm::vec3(0.f));
  steps(3);
  // Without the cleared velocity, three steps at 3 units per second would have carried the ball
  // 0.18 further.
  EXPECT_NEAR(glm::distance(b.transform().position(), glm::vec3(10.f, 0.f, 0.f)), 0.f, 1e-5f);
  EXPECT_NEAR(glm::dot(b.transform().rotation(), turn), 1.f, 1e-5f);
  EXPECT_THAT(reports(), ::testing::IsEmpty()) << "it went past the wall without touching it";
}

TEST_F(Bodies, KinematicBodyFollowsItsTransformAndPushesOthers) {
  SceneObject& pusher = crate("Pusher", {-3.f, 0.f, 0.f});
  auto& prb = *pusher.getComponent<RigidBody>();
  // Set before the first step, so the body enters the world as kinematic. Later, with the body
  // already in the world, the change goes through setKinematic().
  prb.isKinematic = true;
  SceneObject& b = ball("Ball", {0.f, 0.f, 0.f});
  for (int i = 1; i <= 60; ++i) {
    // Moving 0.05 in each 0.02 s step makes 2.5 units per second. The ball can only pick up speed
    // if the body gets a velocity from these moves.
    pusher.transform().localPosition.x = -3.f + 0.05f * i;  // 2.5 units/s
    steps(1);
    EXPECT_FLOAT_EQ(pusher.transform().position().x, -3.f + 0.05f * i) << "nothing moves it";
    EXPECT_FLOAT_EQ(pusher.transform().position().y, 0.f) << "gravity does not touch it";
  }
  EXPECT_GT(b.transform().position().x, 0.3f) << "pushed along";
  EXPECT_GT(b.getComponent<RigidBody>()->velocity().x, 1.f);
  prb.setKinematic(false);
  steps(10);
  EXPECT_LT(pusher.transform().position().y, -0.1f) << "dynamic again: it falls";
}

TEST_F(Bodies, FrozenRotationIgnoresTorqueAndContacts) {
  SceneObject& c = crate("Crate", {0.f, 0.f, 0.f});
  auto& rb = *c.getComponent<RigidBody>();
  rb.useGravity = false;
  rb.setFreezeRotation(true);
  steps(1);
  rb.addTorque({0.f, 50.f, 0.f}, ForceMode::VelocityChange);
  // The straight push shows that only the rotation is locked: 5 steps at 1 unit per second move
  // the crate about 0.1.
  rb.addForce({1.f, 0.f, 0.f}, ForceMode::VelocityChange);
  steps(5);
  EXPECT_EQ(rb.angularVelocity(), glm::vec3(0.f));
  EXPECT_NEAR(glm::dot(c.transform().rotation(), glm::quat(1.f, 0.f, 0.f, 0.f)), 1.f, 1e-6f);
  EXPECT_GT(c.transform().position().x, 0.05f);
}

TEST_F(Bodies, RestingBodyFallsAsleepAndAPushWakesIt) {
  box("Floor", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f});
  auto& rb = *crate("Crate", {0.f, 0.5f, 0.f}).getComponent<RigidBody>();
  steps(200);
  EXPECT_TRUE(rb.sleeping());
  rb.addForce({0.f, 3.f, 0.f}, ForceMode::VelocityChange);
  // Checked before another step runs, so addForce() itself has to wake the body. If it stayed
  // asleep, the push would have no effect.
  EXPECT_FALSE(rb.sleeping());
  steps(5);
  // In 0.1 s the push lifts the crate by about 0.3 - 0.05 = 0.25, from 0.5 to near 0.75.
  EXPECT_GT(rb.object().transform().position().y, 0.6f);
}

TEST_F(Bodies, ContactBeginsOncePerTouchWithTheImpact) {
  SceneObject& floor = box("Floor", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f});
  SceneObject& c = crate("Crate", {0.f, 3.f, 0.f});
  Probe& floorProbe = probe(floor);
  Probe& crateProbe = probe(c);
  steps(150);
  // The fall takes about 36 of the 150 steps and the crate then rests on the floor. A touch that
  // lasts is still a single begin, reported once to each side.
  EXPECT_EQ(reportCount("Crate:begin:Floor"), 1);
  EXPECT_EQ(reportCount("Floor:begin:Crate"), 1);
  ASSERT_EQ(crateProbe.contacts.size(), 1u);
  const physics::Contact& hit = crateProbe.contacts[0];
  EXPECT_EQ(hit.collider, c.getComponent<BoxCollider>());
  EXPECT_EQ(hit.other, floor.getComponent<BoxCollider>());
  EXPECT_NEAR(hit.normal.y, 1.f, 1e-3f) << "from the floor towards the crate";
  EXPECT_NEAR(hit.point.y, 0.f, 0.05f);
  // The lower face starts 2.5 above the floor, so the impact speed is about 7.0. This is the speed
  // before the collision stops the crate. One step of gravity adds about 0.2, hence the tolerance.
  EXPECT_NEAR(hit.relativeSpeed, std::sqrt(2.f * 9.81f * 2.5f), 0.4f);
  ASSERT_EQ(floorProbe.contacts.size(), 1u);
  // Each side gets the normal pointing towards itself, so the floor sees the opposite sign.
  EXPECT_NEAR(floorProbe.contacts[0].normal.y, -1.f, 1e-3f);
  c.getComponent<RigidBody>()->setPose({0.f, 3.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
  steps(150);
  EXPECT_EQ(reportCount("Crate:begin:Floor"), 2) << "lifted off and dropped again";
}

TEST_F(Bodies, ObjectsMadeBeforeTheWorldJoinAtItsFirstStepAndOutliveIt) {
  // With no world in the engine the steps still run, but the crate stays where it is and its body
  // waits.
  engine->removeSubsystem(&world);
  SceneObject& c = crate("Crate", {0.f, 10.f, 0.f});
  steps(5);
  auto& rb = *c.getComponent<RigidBody>();
  EXPECT_FALSE(rb.inWorld());
  EXPECT_EQ(c.transform().position().y, 10.f);
  {
    // The block ends this world's life while the crate is still in it. The body has to notice and
    // must not keep pointing at it.
    physics::PhysicsWorld early;
    engine->addSubsystem(&early);
    steps(5);
    EXPECT_TRUE(rb.inWorld());
    EXPECT_LT(c.transform().position().y, 10.f);
  }
  EXPECT_FALSE(rb.inWorld()) << "its world is gone";
  // The body waits again after losing its world and joins the next one from where the object
  // stands now.
  engine->addSubsystem(&world);
  const float y = c.transform().position().y;
  steps(5);
  EXPECT_TRUE(rb.inWorld()) << "the next world takes it in";
  EXPECT_LT(c.transform().position().y, y);
}

}  // namespace

namespace {

TEST_F(Bodies, BodyAddedLaterTakesOverItsStaticCollider) {
  SceneObject& c = box("Crate", {0.f, 5.f, 0.f}, {1.f, 1.f, 1.f});
  steps(2);
  EXPECT_EQ(c.getComponent<BoxCollider>()->attachedRigidbody(), nullptr);
  // Until now the box was a fixed shape without a body. The new body must take that shape over,
  // not add a second one beside it.
  auto& rb = c.addComponent<RigidBody>();
  steps(20);
  EXPECT_EQ(c.getComponent<BoxCollider>()->attachedRigidbody(), &rb);
  EXPECT_LT(c.transform().position().y, 4.5f) << "it falls now";
  physics::RaycastHit hit;
  ASSERT_TRUE(world.raycast({0.f, 10.f, 0.f}, {0.f, -1.f, 0.f}, 20.f, &hit));
  // A shape left behind at the old place would stop the ray at 5.5. The hit half a unit above the
  // fallen crate's centre shows that only the moving shape is there.
  EXPECT_NEAR(hit.point.y, c.transform().position().y + 0.5f, 1e-3f) << "one shape, on the body";
}

TEST_F(Bodies, SwitchedOffBodyTakesItsCollidersOutAndBack) {
  SceneObject& zone = box("Zone", {0.f, 0.f, 0.f}, {2.f, 2.f, 2.f}, true);
  probe(zone);
  SceneObject& b = ball("Ball", {0.f, 0.f, 0.f});
  // The part has a collider but no body of its own, so it belongs to the ball's body and comes and
  // goes with it.
  SceneObject& part = engine->createObject("Part", &b);
  part.addComponent<BoxCollider>().size = glm::vec3(0.5f);
  auto& rb = *b.getComponent<RigidBody>();
  steps(2);
  rb.setEnabled(false);
  steps(3);
  EXPECT_FALSE(rb.inWorld());
  EXPECT_FALSE(part.getComponent<BoxCollider>()->inWorld()) << "waits for its body";
  // Switching the body off counts as leaving the zone, for the child's collider as well as for the
  // ball's own.
  EXPECT_EQ(reportCount("Zone:leave:Part"), 1);
  EXPECT_EQ(reportCount("Zone:leave:Ball"), 1);
  rb.setEnabled(true);
  steps(2);
  EXPECT_TRUE(part.getComponent<BoxCollider>()->inWorld());
  // The first enter came when the objects joined the world and the second comes from switching the
  // body back on, though nothing has moved.
  EXPECT_EQ(reportCount("Zone:enter:Part"), 2);
  EXPECT_EQ(reportCount("Zone:enter:Ball"), 2);
}

}  // namespace
