/*
 * The noise function is tested alone for range, smoothness and repeatable seeding, and then
 * through CameraShake on a running engine. A Noise moves its sample point by speed times frame
 * time, so when game time stops the value and the camera hold still. The limits on the camera
 * follow from the noise staying between -1 and 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "fx/camera_shake.h"
#include "fx/noise.h"
#include "game/fx/fx_fixture.h"

namespace {

using game::Noise;

TEST(FxNoise, PerlinIsHalfOnTheLatticeAndStaysWithinZeroToOne) {
  // Whole-number points, among them negative ones and both sides of 256, where a lattice table
  // index is likely to go wrong.
  for (float x : {-3.f, 0.f, 1.f, 7.f, 255.f, 256.f, 1000.f})
    for (float y : {-1.f, 0.f, 2.f, 99.f})
      EXPECT_FLOAT_EQ(Noise::Perlin(x, y), 0.5f) << x << "," << y;
  float lo = 1.f, hi = 0.f;
  for (int i = 0; i < 400; ++i)
    for (int j = 0; j < 400; ++j) {
      // The steps do not divide a cell evenly, so the 160,000 samples fall at many different
      // places inside the cells.
      const float v = Noise::Perlin(i * 0.037f, j * 0.041f);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  EXPECT_GE(lo, 0.f);
  EXPECT_LE(hi, 1.f);
  EXPECT_LT(lo, 0.25f);  // it really spreads out, not a flat field
  EXPECT_GT(hi, 0.75f);
}

TEST(FxNoise, PerlinIsSmoothAndNotPeriodicOverOneCell) {
  float biggestStep = 0.f;
  for (int i = 0; i < 2000; ++i) {
    const float x = i * 0.013f, y = 0.3f + i * 0.007f;
    biggestStep =
        std::max(biggestStep, std::abs(Noise::Perlin(x + 1e-3f, y) - Noise::Perlin(x, y)));
  }
  // A step of 0.001 may change the value by less than 0.005, so a jump at a cell border would be
  // caught.
  EXPECT_LT(biggestStep, 5e-3f);
  EXPECT_NE(Noise::Perlin(0.3f, 0.6f), Noise::Perlin(1.3f, 0.6f));
  EXPECT_FLOAT_EQ(Noise::Perlin(NAN, 0.f), 0.5f);
}

TEST(FxNoise, UpdateAdvancesBySpeedTimesFrameTimeAndMapsToMinusOneToOne) {
  Noise n(2.f, {0.25f, 0.5f});
  const float v = n.Update(0.5f);
  // Both coordinates move by 2 * 0.5 = 1, from (0.25, 0.5) to (1.25, 1.5).
  EXPECT_EQ(n.seed, glm::vec2(1.25f, 1.5f));
  EXPECT_FLOAT_EQ(v, 2.f * Noise::Perlin(1.25f, 1.5f) - 1.f);
  EXPECT_FLOAT_EQ(n.Update(0.f), v);  // a stopped clock holds it
}

TEST(FxNoise, StartingPointsAreRandomInUnitSquareAndRepeatAfterReseeding) {
  Noise::reseed(42);
  const Noise a(1.f), b(1.f);
  // Restarts the sequence, so the next Noise gets the same first point as a, while b drew the
  // following one.
  Noise::reseed(42);
  const Noise again(1.f);
  EXPECT_EQ(a.seed, again.seed);
  EXPECT_NE(a.seed, b.seed);
  for (const Noise* n : {&a, &b}) {
    EXPECT_GE(n->seed.x, 0.f);
    EXPECT_LT(n->seed.x, 1.f);
    EXPECT_GE(n->seed.y, 0.f);
    EXPECT_LT(n->seed.y, 1.f);
    EXPECT_NE(n->seed.x, n->seed.y);
  }
}

class FxCameraShake : public fx_test::FxFixture {};

TEST_F(FxCameraShake, StaysWithinBothRadiiAroundItsStartInXAndYOnly) {
  auto& cam = make("Camera");
  cam.transform().localPosition = {4.f, 5.f, -6.f};
  cam.addComponent<game::CameraShake>();
  float maxX = 0.f, maxY = 0.f;
  // One minute at 60 frames per second gives the slow layer time to swing out and the limits a
  // fair trial.
  for (int i = 0; i < 60 * 60; ++i) {
    frames(1);
    const glm::vec3 off = cam.transform().position() - glm::vec3(4.f, 5.f, -6.f);
    // Both layers at full swing the same way reach 3.5, the sum of their radii; the small extra
    // absorbs float rounding.
    ASSERT_LE(std::abs(off.x), 3.5f + 1e-4f);
    ASSERT_LE(std::abs(off.y), 3.5f + 1e-4f);
    ASSERT_EQ(off.z, 0.f);
    maxX = std::max(maxX, std::abs(off.x));
    maxY = std::max(maxY, std::abs(off.y));
  }
  EXPECT_GT(maxX, 1.f);  // the large layer shows
  EXPECT_GT(maxY, 1.f);
}

TEST_F(FxCameraShake, TwoShakersDifferAndAStoppedClockFreezesThem) {
  auto& a = make("A");
  auto& b = make("B");
  auto& shakeA = a.addComponent<game::CameraShake>();
  b.addComponent<game::CameraShake>();
  shakeA.bigRadius = 1.f;  // values set in the scene are used
  shakeA.smallRadius = 0.f;
  seconds(2.0);
  EXPECT_NE(a.transform().position(), b.transform().position());
  EXPECT_LE(std::abs(a.transform().position().x), 1.f);
  // The shaker sets the position from its own start point instead of adding to the current one, so
  // this move is undone on the next frame.
  a.transform().localPosition = {50.f, 50.f, 50.f};  // anything else moving it is overridden
  setTimeScale(0.f);
  // The frame at scale 0 still writes the position, which brings the object back within its radius
  // before the hold is measured.
  frames(1);
  const glm::vec3 held = a.transform().position();
  EXPECT_LE(std::abs(held.x), 1.f);
  seconds(1.0);
  EXPECT_EQ(a.transform().position(), held);
}

}  // namespace
