// The autopilot plays Level1 headless as a player would, through the on-screen controls.
#include <gtest/gtest.h>

#include <algorithm>

#include "autopilot/autopilot.h"
#include "game/level/level_fixture.h"
#include "game_state/settings_keys.h"

using namespace testing_support;

namespace {

class LevelAutopilot : public LevelFixture {
 protected:
  LevelAutopilot() { engine->addSubsystem(&bot); }
  ~LevelAutopilot() override { engine->removeSubsystem(&bot); }

  // Drives for `seconds`, or until the run is won when `untilWon`; how far the bus sank below its
  // start at the worst.
  float drive(double seconds, bool untilWon = false) {
    engine::Ref<engine::SceneObject> bus = engine->findWithTag("sitcar");
    EXPECT_TRUE(bus);
    if (!bus) return 0.f;
    const float start = bus->transform().position().y;
    float lowest = start;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (untilWon && game::GameplayScript::isGameComplete) break;
      engine->frame(1.0 / 60.0);
      if (!bus) bus = engine->findWithTag("sitcar");  // a restart brings a new one
      if (bus) lowest = std::min(lowest, bus->transform().position().y);
      fastest = std::max(fastest, store.getFloat(game::keys::BusSpeed, 0.f));
    }
    return start - lowest;
  }

  autopilot::Autopilot bot;
  float fastest = 0.f;
};

TEST_F(LevelAutopilot, DrivesTheWholeRoadToTheFinishWithoutFallingAndPublishesSpeedAndTime) {
  openLevel1();
  const float drop = drive(90.0, true);
  EXPECT_LT(drop, 3.f) << "the bus fell off the road";
  EXPECT_FALSE(shown("HUDCanvas/ObjectiveDialog")) << "it pressed OK";
  EXPECT_GT(fastest, 8.f);
  EXPECT_TRUE(game::GameplayScript::isGameComplete) << "it reached the finish";
  EXPECT_GE(bot.driver().nextWaypoint() + 2, bot.driver().pathLength());
  EXPECT_FLOAT_EQ(store.getFloat(game::keys::Time, -1.f),
                  static_cast<float>(engine->clock().physicsTime));
}

class LevelAutopilotScheme : public LevelAutopilot, public ::testing::WithParamInterface<int> {};

TEST_P(LevelAutopilotScheme, SteersWithWhicheverControlTheSchemeShows) {
  store.setInt(game::keys::Controls, GetParam());
  openLevel1();
  const float drop = drive(25.0);
  EXPECT_LT(drop, 3.f);
  EXPECT_GT(bot.driver().nextWaypoint(), 12u) << "round the first two bends";
}

INSTANTIATE_TEST_SUITE_P(Controls, LevelAutopilotScheme, ::testing::Values(1, 3),
                         [](const auto& info) {
                           return info.param == 1 ? std::string("Wheel") : std::string("Tilt");
                         });

TEST_F(LevelAutopilot, AnswersAFailedRunWithARestart) {
  openLevel1();
  drive(3.0);
  gameplay().ShowGameOver();
  drive(2.5);
  EXPECT_EQ(activeScene(), "Level1");
  EXPECT_FALSE(game::GameplayScript::isGameComplete) << "a new run";
  EXPECT_FLOAT_EQ(timeScale(), 1.f);
}

}  // namespace
