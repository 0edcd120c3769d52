#include <gtest/gtest.h>

#include <cmath>

#include "fx/lens_flayer_handler_script.h"
#include "game/fx/fx_fixture.h"
#include "platform/render/lens_flare.h"

namespace {

class FxPoliceLights : public fx_test::FxFixture {
 protected:
  FxPoliceLights()
      : car(make("PoliceCar")),
        blue(make("Blue", &car).addComponent<render::LensFlare>()),
        red(make("Red", &car).addComponent<render::LensFlare>()) {
    auto& blinker = car.addComponent<game::LensFlayerHandlerScript>();
    blinker.car1BL = &blue;
    blinker.car1RL = &red;
  }
  engine::SceneObject& car;
  render::LensFlare& blue;
  render::LensFlare& red;
};

// Within one second: blue on 0-0.1 and 0.2-0.3, red on 0.5-0.6 and 0.7-0.8.
bool blueOn(double phase) {
  return phase < 0.1 || (phase >= 0.2 && phase < 0.3);
}
bool redOn(double phase) {
  return (phase >= 0.5 && phase < 0.6) || (phase >= 0.7 && phase < 0.8);
}

TEST_F(FxPoliceLights, BlueThenRedDoubleFlashRepeatsEverySecondWithoutDrift) {
  red.setEnabled(true);  // as the scene left it: kept until red's first turn
  frames(1, 0.0);        // the scene starts: blue on at once
  EXPECT_TRUE(blue.enabled());
  EXPECT_TRUE(red.enabled());
  int checked = 0;
  for (int frame = 1; frame <= 5 * 60; ++frame) {
    frames(1);
    const double t = engine->clock().time;
    ASSERT_FALSE(blue.enabled() && red.enabled() && t >= 0.5) << "both on at " << t;
    const double phase = t - std::floor(t);
    const double edge = std::fmod(phase, 0.1);
    if (edge < 0.01 || edge > 0.09) continue;  // a frame this close to a switch may fall either way
    ASSERT_EQ(blue.enabled(), blueOn(phase)) << "blue at " << t;
    if (t >= 0.5) {
      ASSERT_EQ(red.enabled(), redOn(phase)) << "red at " << t;
    } else {
      ASSERT_TRUE(red.enabled()) << "red switched before its turn, at " << t;
    }
    ++checked;
  }
  EXPECT_GT(checked, 100);
}

TEST_F(FxPoliceLights, AStoppedClockFreezesTheLightsWhereTheyAre) {
  red.setEnabled(false);
  frames(1, 0.0);
  seconds(0.25);  // blue's second flash
  ASSERT_TRUE(blue.enabled());
  setTimeScale(0.f);
  seconds(3.0);
  EXPECT_TRUE(blue.enabled());
  EXPECT_FALSE(red.enabled());
  setTimeScale(1.f);
  seconds(0.3);  // 0.55 s of game time: red's first flash
  EXPECT_FALSE(blue.enabled());
  EXPECT_TRUE(red.enabled());
}

}  // namespace
