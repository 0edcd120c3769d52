/*
 * Drives a bus in the physics test world and checks how its controller turns pedal values into
 * motion. The driving tests set fields on the test pedals and step the world, because pedals are
 * handed over on physics steps. The rule table instead sets the body's velocity, calls move
 * directly and reads the applied values without stepping. Ramps repeats one drive for each ramp in
 * its list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "bus_fixture.h"
#include "platform/engine/object.h"

using namespace vehicle_testing;
using engine::SceneObject;

namespace {

class Driving : public BusFixture {};

TEST_F(Driving, ContinuousForwardAndReverseRules) {
  struct Case {
    float speed, throttle, brake;
    float appliedThrottle, appliedBrake;
  };
  // Above speed 0.1 both pedals pass through. At or below it a brake over 0.1 turns into negative
  // throttle, so brake 0.5 at speed 0.1 gives throttle -0.5 and brake 0. Failing that, a throttle
  // over 0.1 brakes while the bus rolls back faster than 0.1, and drives otherwise.
  const Case cases[] = {
      {5.f, 0.7f, 0.3f, 0.7f, 0.3f},  // moving forward: both unchanged
      {5.f, 0.f, 1.f, 0.f, 1.f},      // braking to a stop
      {0.2f, 0.f, 0.5f, 0.f, 0.5f},   // still above the edge
      {0.1f, 0.f, 0.5f, -0.5f, 0.f},  // at the edge the brake reverses
      {0.f, 0.f, 1.f, -1.f, 0.f},     // standstill: brake is reverse
      {0.f, 1.f, 1.f, -1.f, 0.f},     // the brake wins over the throttle
      {-3.f, 0.f, 0.8f, -0.8f, 0.f},  // reversing goes on
      {-3.f, 0.6f, 0.f, 0.f, 0.6f},   // rolling back: the throttle brakes
      {-0.1f, 0.6f, 0.f, 0.6f, 0.f},  // not rolling back faster than 0.1: it drives
      {0.f, 0.6f, 0.f, 0.6f, 0.f},   {0.f, 0.1f, 0.1f, 0.f, 0.f},  // neither above 0.1
      {-2.f, 0.05f, 0.f, 0.f, 0.f},
  };
  SceneObject& b = bus("Bus", {0.f, kRideHeight, 0.f});
  steps(2);
  auto& rb = *b.getComponent<physics::RigidBody>();
  auto& vc = controller(b);
  for (const Case& c : cases) {
    // Set along the bus's own forward axis, so a negative speed means rolling back. No step runs
    // before the checks, so physics can't shift a case off its edge value.
    rb.setVelocity(b.transform().forward() * c.speed);
    vc.move(0.f, c.throttle, c.brake, 0.f);
    EXPECT_FLOAT_EQ(vc.appliedThrottle(), c.appliedThrottle)
        << "speed " << c.speed << ", throttle " << c.throttle << ", brake " << c.brake;
    EXPECT_FLOAT_EQ(vc.appliedBrake(), c.appliedBrake)
        << "speed " << c.speed << ", throttle " << c.throttle << ", brake " << c.brake;
  }
  // Switched off last, as the table needs the mode on. Brake 1 at standstill gave throttle -1
  // there.
  vc.continuousForwardReverse = false;
  rb.setVelocity(glm::vec3(0.f));
  vc.move(0.f, 0.f, 1.f, 0.f);
  EXPECT_FLOAT_EQ(vc.appliedThrottle(), 0.f);
  EXPECT_FLOAT_EQ(vc.appliedBrake(), 1.f) << "with the mode off the brake only brakes";
}

TEST_F(Driving, ReachesAboutThirtyOnFlatGroundAndNoMore) {
  SceneObject& b = bus("Bus", {0.f, kRideHeight, 0.f});
  pedals(b).throttle = 1.f;
  float fastest = 0.f;
  for (int i = 0; i < 1000; ++i) {  // 20 s
    steps(1);
    // Sampled after every step, so a brief overshoot counts even if the final speed is within the
    // limit.
    fastest = std::max(fastest, speed(b));
  }
  EXPECT_GT(speed(b), 29.f);
  EXPECT_LE(fastest, 30.1f);
  EXPECT_NEAR(b.transform().position().x, 0.f, 0.05f) << "straight on";

  controller(b).setSpeedLimit(36.f);  // a boost
  steps(500);
  EXPECT_GT(speed(b), 34.f);
  // The bus is now faster than its limit, so it has to lose speed with the throttle still fully
  // down.
  controller(b).setSpeedLimit(30.f);
  steps(500);
  EXPECT_LE(speed(b), 30.5f) << "held back once the boost ends";
}

TEST_F(Driving, BrakeAtAStandstillReversesUpToReverseTopSpeed) {
  SceneObject& b = bus("Bus", {0.f, kRideHeight, 0.f});
  steps(20);
  pedals(b).brake = 1.f;
  // Reverse speed is negative, so the minimum is the fastest reverse; the bound below allows 0.1
  // beyond the top speed.
  float slowest = 0.f;
  for (int i = 0; i < 300; ++i) {
    steps(1);
    slowest = std::min(slowest, speed(b));
  }
  EXPECT_LT(speed(b), -6.f);
  EXPECT_GE(slowest, -controller(b).reverseTopSpeed - 0.1f);
  EXPECT_LT(b.transform().position().z, -10.f) << "it went backwards";
  // Throttle while rolling back brakes first, then drives forward.
  pedals(b).brake = 0.f;
  pedals(b).throttle = 1.f;
  // One step hands the new pedals over while the bus still rolls back at more than 6, so the full
  // throttle arrives as full brake.
  steps(1);
  EXPECT_FLOAT_EQ(controller(b).appliedThrottle(), 0.f);
  EXPECT_FLOAT_EQ(controller(b).appliedBrake(), 1.f);
  steps(250);
  EXPECT_GT(speed(b), 3.f);
}

TEST_F(Driving, TractionControlOffLetsTheRearSlide) {
  SceneObject& on = bus("On", {0.f, kRideHeight, 0.f});
  SceneObject& off = bus("Off", {100.f, kRideHeight, 0.f});
  controller(off).setTractionControl(false);
  EXPECT_FALSE(controller(off).tractionControl());
  for (SceneObject* b : {&on, &off}) pedals(*b).throttle = 0.6f;
  steps(200);
  for (SceneObject* b : {&on, &off}) {
    pedals(*b).steer = 0.5f;
    pedals(*b).throttle = 1.f;
  }
  // Angle in degrees between travel and heading, 0 when the bus goes where it points. Rounding can
  // push the dot product just past 1, where acos gives NaN, hence the clamp. The bus must be
  // moving, since a zero velocity can't be normalised; the 200 steps before see to that.
  auto slip = [](SceneObject& b) {
    const glm::vec3 v = b.getComponent<physics::RigidBody>()->velocity();
    const float c = glm::dot(glm::normalize(v), b.transform().forward());
    return glm::degrees(std::acos(std::clamp(c, -1.f, 1.f)));
  };
  // Index 0 is the bus with traction control, 1 the one without. The peak is kept because a slide
  // may be over by the last step.
  float most[2] = {0.f, 0.f};
  for (int i = 0; i < 200; ++i) {
    steps(1);
    most[0] = std::max(most[0], slip(on));
    most[1] = std::max(most[1], slip(off));
  }
  EXPECT_LT(most[0], 15.f) << "with traction control it holds its line";
  EXPECT_GT(most[1], most[0] + 20.f) << "without, the tail steps out";
}

// A ramp: a tilted slab whose near edge meets the ground.
struct Ramp {
  const char* name;
  float x, width;  // across the road
  // Pitch is in degrees and length runs along the slope: 12 degrees over 10 m rises about 2.1 m.
  float pitch, length;
  float leanLimit;  // the lowest the bus's up axis may point on the way
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Ramp's namespace.
void PrintTo(const Ramp& c, std::ostream* os) {
  *os << c.name;
}

class Ramps : public BusFixture, public ::testing::WithParamInterface<Ramp> {};

TEST_P(Ramps, BusStaysUpright) {
  const Ramp& r = GetParam();
  const float pitch = glm::radians(r.pitch), length = r.length, thick = 0.4f;
  SceneObject& ramp = box("Ramp", {}, {r.width, thick, length});
  // A positive turn about x would dip the +z end, so the pitch is negated to raise it.
  const glm::quat tilt = glm::angleAxis(-pitch, glm::vec3(1.f, 0.f, 0.f));
  // Top surface from (z 20, y 0) rising along +z.
  const glm::vec3 topMid = glm::vec3(0.f, std::sin(pitch), std::cos(pitch)) * (length * 0.5f);
  ramp.transform().localRotation = tilt;
  // Goes from the near edge half the length up the slope, then half the thickness down along the
  // slab's normal to its centre. For 12 degrees and 10 m the centre lies at about y 0.84, z 24.93.
  ramp.transform().localPosition =
      glm::vec3(r.x, 0.f, 20.f) + topMid - tilt * glm::vec3(0.f, thick * 0.5f, 0.f);
  SceneObject& b = bus("Bus", {0.f, kRideHeight, 0.f});
  pedals(b).throttle = 1.f;
  float lowest = 1.f;
  float highest = 0.f;
  // The condition doubles as the sampler: it runs before each frame, so lean and height are
  // recorded during the approach too.
  framesUntil(
      [&] {
        lowest = std::min(lowest, uprightness(b));
        highest = std::max(highest, b.transform().position().y);
        return speed(b) > 14.f;
      },
      1000);
  pedals(b).throttle = 0.4f;
  for (int i = 0; i < 300; ++i) {  // over the ramp and some way on
    steps(1);
    lowest = std::min(lowest, uprightness(b));
    highest = std::max(highest, b.transform().position().y);
  }
  // The longer ramp ends near z 29.8, so 40 is well past both.
  EXPECT_GT(b.transform().position().z, 40.f) << "it went over";
  EXPECT_GT(highest, kRideHeight + 0.15f) << "it did climb";
  EXPECT_GT(lowest, r.leanLimit);
  EXPECT_GT(uprightness(b), 0.995f) << "back on four wheels";
  EXPECT_NEAR(b.transform().position().x, 0.f, 2.5f) << "pushed aside a little at most";
}

// The second ramp spans x -2.2 to -0.6, so it lifts one side of the bus only. The last argument
// names each case; names must be unique.
INSTANTIATE_TEST_SUITE_P(Driving, Ramps,
                         ::testing::Values(Ramp{"FullWidth", 0.f, 6.f, 12.f, 10.f, 0.95f},
                                           Ramp{"LeftWheelsOnly", -1.4f, 1.6f, 6.f, 6.f, 0.9f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Driving, ResetStandsItUprightWhereItIs) {
  const glm::quat heading = glm::angleAxis(glm::radians(30.f), glm::vec3(0.f, 1.f, 0.f));
  SceneObject& b = bus("Bus", {10.f, 2.f, 5.f});
  // The right-hand factor applies first: the roll about z leaves the forward axis alone, then the
  // heading turns it by 30 degrees.
  b.transform().localRotation =
      heading * glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 0.f, 1.f));
  steps(100);
  ASSERT_LT(uprightness(b), 0.2f) << "lying on its side";
  const glm::vec3 lying = b.transform().position();
  controller(b).requestReset();
  EXPECT_LT(uprightness(b), 0.2f) << "not before the next physics step";
  steps(1);
  EXPECT_GT(uprightness(b), 0.999f);
  EXPECT_NEAR(b.transform().position().x, lying.x, 0.05f);
  EXPECT_NEAR(b.transform().position().z, lying.z, 0.05f);
  const glm::vec3 f = b.transform().forward();
  EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), 30.f, 0.5f);
  steps(100);
  EXPECT_GT(uprightness(b), 0.999f);
  EXPECT_NEAR(b.transform().position().y, kRideHeight, 0.1f) << "on its wheels";
  for (int w = 0; w < 4; ++w) EXPECT_TRUE(controller(b).wheelGrounded(w)) << w;
}

TEST_F(Driving, InputOffHoldsItBrakedAndLetsItSleep) {
  SceneObject& b = bus("Bus", {0.f, kRideHeight, 0.f});
  pedals(b).throttle = 1.f;
  steps(150);
  ASSERT_GT(speed(b), 5.f);
  controller(b).setInputEnabled(false);
  // An unchanged count shows that the pedals aren't even asked while input is off.
  const int handed = pedals(b).handOvers;
  steps(200);
  EXPECT_EQ(pedals(b).handOvers, handed) << "no input while off";
  EXPECT_NEAR(speed(b), 0.f, 0.05f);
  EXPECT_FLOAT_EQ(controller(b).appliedBrake(), 1.f);
  controller(b).move(0.f, 1.f, 0.f, 0.f);
  EXPECT_FLOAT_EQ(controller(b).appliedThrottle(), 0.f) << "move() is ignored while off";
  steps(250);
  EXPECT_TRUE(b.getComponent<physics::RigidBody>()->sleeping());
  // The pedal field still holds throttle 1, so enabling input must wake the sleeping body and
  // drive it off.
  controller(b).setInputEnabled(true);
  steps(100);
  EXPECT_GT(speed(b), 3.f);
}

}  // namespace
