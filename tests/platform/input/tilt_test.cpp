/*
 * Checks input::acceleration(), which joins the accelerometer with a tilt simulated by the Q and E
 * keys. A held key moves the tilt towards one side at a fixed rate, and releasing it lets the tilt
 * run back to zero. The tests count frames of 1/60 s to know how far it should have got.
 */
#include <gtest/gtest.h>

#include "input_fixture.h"

namespace {

using input_testing::key;

class InputTilt : public input_testing::InputFixture {
 protected:
  float tilt() { return input::acceleration().x; }
};

TEST_F(InputTilt, TiltKeysRampAtTwoPerSecondAndBack) {
  struct Case {
    SDL_Scancode code;
    float full;
  };
  for (Case c : {Case{SDL_SCANCODE_E, 1.f}, Case{SDL_SCANCODE_Q, -1.f}}) {
    frameWith({key(c.code, true)});
    frames(14);  // 15 frames of 1/60 s held
    // 15 frames are 0.25 s, and at 2 per second that gives 0.5. After 30 more the ramp alone would
    // reach 1.5, so the limit of 1 shows.
    EXPECT_NEAR(tilt(), 0.5f * c.full, 1e-4f);
    frames(30);
    EXPECT_FLOAT_EQ(tilt(), c.full) << "it stops at full tilt";

    frameWith({key(c.code, false)});
    frames(14);
    EXPECT_NEAR(tilt(), 0.5f * c.full, 1e-4f);
    frames(30);
    EXPECT_FLOAT_EQ(tilt(), 0.f);
  }
}

TEST_F(InputTilt, BothKeysHeldCancelOut) {
  frameWith({key(SDL_SCANCODE_Q, true), key(SDL_SCANCODE_E, true)});
  frames(20);
  EXPECT_FLOAT_EQ(tilt(), 0.f);
}

TEST_F(InputTilt, TheKeysTiltOnRealTimeSoAPausedGameStillTilts) {
  engine->setTimeScale(0.f);
  frameWith({key(SDL_SCANCODE_E, true)});
  // With the key's own frame this makes 30 frames, or 0.5 s, just enough for full tilt. On scaled
  // time it would stay at 0.
  frames(29);
  EXPECT_NEAR(tilt(), 1.f, 1e-4f);
  engine->setTimeScale(1.f);
}

TEST_F(InputTilt, TheAccelerometerReadsInGravitiesPointingDownAndTheKeysAddToIt) {
  // Lying flat, face up, right edge a little low: SDL reads away from the earth.
  frameWith({input_testing::accelerometer(-0.3f * SDL_STANDARD_GRAVITY, 0.f,
                                          0.95f * SDL_STANDARD_GRAVITY)});
  EXPECT_NEAR(input::acceleration().x, 0.3f, 1e-5f);
  EXPECT_NEAR(input::acceleration().z, -0.95f, 1e-5f);

  frameWith({key(SDL_SCANCODE_E, true)});
  frames(60);
  // The keys add 1 to the sensor's 0.3, and the sum of 1.3 is cut to 1.
  EXPECT_FLOAT_EQ(input::acceleration().x, 1.f) << "the sum stays within one gravity";
}

TEST_F(InputTilt, AReadingThatIsNotANumberIsIgnored) {
  input::setAcceleration({0.2f, 0.f, -1.f});
  // One bad component drops the whole reading, so the earlier 0.2 stays.
  input::setAcceleration({NAN, 0.f, -1.f});
  EXPECT_FLOAT_EQ(input::acceleration().x, 0.2f);
  EXPECT_TRUE(logs.containsText("not a number"));
}

}  // namespace
