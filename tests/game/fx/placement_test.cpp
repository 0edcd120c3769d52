// The developer props and toggles of the TestPanels scene, and the police car at Level5's traffic
// stop, as the real scenes place them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "fx/invoke_events_on_enable.h"
#include "fx/lens_flayer_handler_script.h"
#include "fx/qb_object_container.h"
#include "fx/slowmotiontest.h"
#include "fx/test_script.h"
#include "game/fx/fx_fixture.h"
#include "platform/render/lens_flare.h"
#include "support/ui_taps.h"

namespace {

// Both open() and press() run two frames before returning, so the expectations read the scene
// after it has reacted.
class FxPlacement : public fx_test::FxFixture {
 protected:
  void open(const std::string& scene) {
    std::string error;
    ASSERT_TRUE(engine->scenes().loadNow(scene, &error)) << error;
    frames(2);
  }
  // Hidden objects included.
  engine::SceneObject& at(const std::string& root, const std::string& below) {
    return testing_support::ObjectAt(*engine, root + "/" + below);
  }
  void press(const std::string& underCanvas) {
    testing_support::Tap(at("/Canvas", underCanvas), underCanvas);
    frames(2);
  }
  float timeScale() { return engine->clock().timeScale; }
  // Measures how far the game clock moves over n frames: 60 frames give 1.0 s at normal speed and
  // 0.5 s at half speed.
  double gameSecondsOver(int n) {
    const double from = engine->clock().time;
    frames(n);
    return engine->clock().time - from;
  }
};

TEST_F(FxPlacement, TestPanelsRevealsThePathAndItsBeaconToggleLightsTheLamp) {
  open("TestPanels");
  engine::SceneObject* props = engine->find("/Props");
  ASSERT_NE(props, nullptr);
  EXPECT_NE(props->getComponent<game::qb_ObjectContainer>(), nullptr);

  engine::SceneObject& path = at("/Props", "ArrowPath");
  EXPECT_FALSE(path.shownInScene());
  auto* reveal = at("/Canvas", "PathButton").getComponent<game::TestScript>();
  ASSERT_NE(reveal, nullptr);
  // Checks the wiring in the scene data: the button must refer to the very object whose visibility
  // is tested below.
  EXPECT_EQ(reveal->path.get(), &path);
  press("PathButton");
  EXPECT_TRUE(path.shownInScene());
  EXPECT_GE(path.childCount(), 5u);

  // These references serve the whole test, because the toggle shows and hides the objects without
  // replacing them.
  engine::SceneObject& lit = at("/Props", "Beacon/Lit");
  engine::SceneObject& dark = at("/Props", "Beacon/Dark");
  engine::SceneObject& onButton = at("/Canvas", "BeaconOnButton");
  ASSERT_NE(onButton.getComponent<game::InvokeEventsOnEnable>(), nullptr);
  EXPECT_FALSE(lit.shownInScene());
  EXPECT_TRUE(dark.shownInScene());
  EXPECT_FALSE(onButton.shownInScene());
  // The second round shows that the events run at each showing; a lamp that reacted only to the
  // first would pass one round.
  for (int round = 0; round < 2; ++round) {
    press("BeaconButton");
    EXPECT_TRUE(onButton.shownInScene());
    EXPECT_FALSE(at("/Canvas", "BeaconButton").shownInScene());
    EXPECT_TRUE(lit.shownInScene()) << round;
    EXPECT_FALSE(dark.shownInScene()) << round;
    press("BeaconOnButton");
    EXPECT_FALSE(onButton.shownInScene());
    EXPECT_TRUE(at("/Canvas", "BeaconButton").shownInScene());
    EXPECT_FALSE(lit.shownInScene()) << round;
    EXPECT_TRUE(dark.shownInScene()) << round;
  }
}

TEST_F(FxPlacement, TestPanelsRunsAtHalfSpeedOnlyWhileSlowMotionIsShown) {
  open("TestPanels");
  engine::SceneObject& slow = at("/Canvas", "SlowMotion");
  ASSERT_NE(slow.getComponent<game::slowmotiontest>(), nullptr);
  EXPECT_FALSE(slow.shownInScene());
  EXPECT_EQ(timeScale(), 1.f);
  EXPECT_NEAR(gameSecondsOver(60), 1.0, 1e-6);

  // Repeated so that a scale halved again without being restored would show up, as 0.25 in the
  // second round.
  for (int round = 0; round < 2; ++round) {
    press("SlowMotionButton");
    EXPECT_TRUE(slow.shownInScene());
    EXPECT_EQ(timeScale(), game::slowmotiontest::kSlowScale) << round;
    EXPECT_NEAR(gameSecondsOver(60), 0.5, 1e-6) << round;

    press("SlowMotion");  // the same place: the toggle's other state
    EXPECT_FALSE(slow.shownInScene());
    EXPECT_EQ(timeScale(), 1.f) << round;
    EXPECT_NEAR(gameSecondsOver(60), 1.0, 1e-6) << round;
  }
}

// The distance from p to the segment a-b, on the ground.
float groundDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  // t is how far along a-b the nearest point lies, clamped to the ends. With a (0,0), b (4,0) and
  // p (6,3) it is 24/16 = 1.5, cut to 1, so the distance is taken from b and is about 3.6. The two
  // ends must differ, or this divides by zero.
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
  return glm::length(p - (a + t * ab));
}

TEST_F(FxPlacement, Level5ParksABlinkingPoliceCarBesideTheOfficerClearOfRoadAndWalk) {
  open("Level5");
  engine::SceneObject* car = engine->find("/PoliceCar");
  ASSERT_NE(car, nullptr);
  auto* blinker = car->getComponent<game::LensFlayerHandlerScript>();
  ASSERT_NE(blinker, nullptr);
  ASSERT_NE(blinker->car1BL.get(), nullptr);
  ASSERT_NE(blinker->car1RL.get(), nullptr);
  EXPECT_EQ(blinker->car1BL->object().path(), "/PoliceCar/LightBar/BlueLight");
  EXPECT_EQ(blinker->car1RL->object().path(), "/PoliceCar/LightBar/RedLight");

  engine::SceneObject* officer = engine->find("/TrafficPolice");
  ASSERT_NE(officer, nullptr);
  const glm::vec3 o = officer->transform().position();
  // Height is dropped here and below: all the clearances are measured on the ground, in x and z.
  const glm::vec2 officer2(o.x, o.z);
  const glm::vec3 c = car->transform().position();
  const float apart = glm::length(glm::vec2(c.x, c.z) - officer2);
  EXPECT_GT(apart, 3.f);
  EXPECT_LT(apart, 8.f);

  // The route the driver walks from the bus to the officer.
  const glm::vec3 f0 = at("/AutopilotFootPath", "ToPolice/F0").transform().position();
  const glm::vec3 f1 = at("/AutopilotFootPath", "ToPolice/F1").transform().position();
  const glm::mat4 m = car->transform().worldMatrix();
  // Nine points cover a footprint of 2.2 by 4.8 in the car's own space: the corners, the middles
  // of the sides and the centre. The world matrix carries them to where the car stands, turned as
  // it is, so a corner that sticks out fails even when the centre is clear.
  for (float x : {-1.1f, 0.f, 1.1f})
    for (float z : {-2.4f, 0.f, 2.4f}) {
      const glm::vec4 w = m * glm::vec4(x, 0.f, z, 1.f);
      const glm::vec2 p(w.x, w.z);
      EXPECT_LT(p.x, -7.5f) << "on the road (x " << p.x << ")";
      // Measured to the stretch between F0 and F1, not to the endless line through them.
      EXPECT_GT(groundDistance(p, {f0.x, f0.z}, {f1.x, f1.z}), 2.f) << "on the walk";
      EXPECT_GT(glm::length(p - officer2), 2.f) << "on the officer";
    }

  // Its lights take turns on game time.
  setTimeScale(1.f);
  bool blueSeen = false, redSeen = false;
  const double from = engine->clock().time;
  // At 60 frames a second this is 2.5 s, enough for two full rounds of the one-second blink
  // pattern.
  for (int i = 0; i < 150; ++i) {
    frames(1);
    const bool blue = blinker->car1BL->enabled(), red = blinker->car1RL->enabled();
    // Red keeps the state the scene gave it until its first turn at 0.5 s, so both lights may be
    // on before then.
    if (engine->clock().time - from > 0.6) {
      ASSERT_FALSE(blue && red);
    }
    // Remembers whether each light was ever on, since two lights that stay dark would also pass
    // the check above.
    blueSeen |= blue;
    redSeen |= red;
  }
  EXPECT_TRUE(blueSeen);
  EXPECT_TRUE(redSeen);
}

}  // namespace
