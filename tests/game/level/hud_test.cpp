// The HUD pieces that run every frame: the speedometer and the flame, and the objective's OK.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "game/level/level_fixture.h"
#include "game_state/settings_keys.h"
#include "level/flame_animation.h"
#include "level/objective_dialog_script.h"
#include "level/speed_meter.h"

using namespace testing_support;

namespace {

class LevelHud : public LevelFixture {};

// A stored forward speed, the number displayed for it and the needle's turn in degrees, negative
// being clockwise.
struct SpeedCase {
  float stored;
  const char* shown;
  float needle;
};

void PrintTo(const SpeedCase& c, std::ostream* os) {
  *os << "forward speed " << c.stored;
}

class LevelSpeedometer : public LevelFixture, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(LevelSpeedometer, ShowsThreeTimesTheForwardSpeedEitherWayWithTheNeedleUnclamped) {
  const SpeedCase c = GetParam();
  openScene("Mini", MiniLevel());
  // The speed is stored after loading, for the next frame to pick up. OK is not pressed, so the
  // speedometer must work while the level is still stopped.
  store.setFloat(game::keys::BusSpeed, c.stored);
  frames(1);
  EXPECT_EQ(hud("HUDCanvas/Speedometer/SpeedText").getComponent<ui::Text>()->text, c.shown);
  auto* meter = engine->findObjectOfType<game::SpeedMeter>();
  EXPECT_NEAR(meter->finalAngle, c.needle, 1e-3f);
  const glm::quat q = hud("HUDCanvas/Speedometer/Needle").transform().localRotation;
  EXPECT_NEAR(glm::degrees(glm::angle(q)) * (glm::axis(q).z < 0 ? -1.f : 1.f), c.needle, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, LevelSpeedometer,
                         ::testing::Values(SpeedCase{0.f, "0", 0.f}, SpeedCase{-5.f, "15", -12.f},
                                           SpeedCase{14.5f, "43", -34.8f},
                                           SpeedCase{70.f, "210", -168.f}));

TEST_F(LevelHud, TheFlameCyclesItsFourFramesOnGameTimeAndStandsStillWhileFrozen) {
  openScene("Mini", MiniLevel());
  pressOk();  // the level opens stopped
  auto* flame = engine->findObjectOfType<game::FlameAnimation>();
  ASSERT_NE(flame, nullptr);
  // Distinct names let the test tell the four pictures apart.
  flame->flame1 = "f1", flame->flame2 = "f2", flame->flame3 = "f3", flame->flame4 = "f4";
  ui::Image* image = flame->Flame.get();
  ASSERT_NE(image, nullptr);
  std::vector<std::string> seen;
  // Records a state only when it differs from the last one, so the list holds the order of changes
  // however many frames each lasts. A disabled image counts as a state of its own.
  auto look = [&] {
    const std::string now = image->enabled() ? image->picture : "off";
    if (seen.empty() || seen.back() != now) seen.push_back(now);
  };
  for (int i = 0; i < 40; ++i) {  // 0.4 s in 0.01 s frames: more than two cycles of 0.15 s
    frames(1, 0.01);
    look();
  }
  const std::vector<std::string> cycle = {"f1", "f2", "f3", "f4", "off"};
  ASSERT_GE(seen.size(), 7u);
  // Sampling may begin anywhere in the cycle, so the comparison starts at the first f1.
  auto at = std::find(seen.begin(), seen.end(), "f1");
  for (std::size_t i = 0; i < cycle.size(); ++i) EXPECT_EQ(*(at + i), cycle[i]);

  engine->setTimeScale(0.f);
  const std::string frozen = image->enabled() ? image->picture : "off";
  frames(30, 0.01);
  EXPECT_EQ(image->enabled() ? image->picture : "off", frozen);
  engine->setTimeScale(1.f);
  seen.clear();
  // The picture it froze on goes in first, so a second entry proves that the flame moved again.
  look();
  for (int i = 0; i < 4; ++i) frames(1, 0.01), look();
  ASSERT_GE(seen.size(), 2u) << "it goes on from where it stood";
}

TEST_F(LevelHud, OkPressedTwiceActsOnce) {
  openSceneWithAds("Mini", MiniLevel());
  // Opening the scene may already have asked for an ad, so only the increase is checked.
  const int asks = interstitialAsks();
  auto* objective = engine->findObjectOfType<game::ObjectiveDialogScript>();
  // The handler is called directly, since the first press hides the dialog and its button with it.
  objective->OkButtonClicked();
  objective->OkButtonClicked();
  EXPECT_EQ(interstitialAsks(), asks + 1);
  EXPECT_TRUE(shown("HUDCanvas/Accelerator"));
}

}  // namespace
