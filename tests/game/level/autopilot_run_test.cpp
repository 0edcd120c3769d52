// The autopilot plays Level1 headless as a player would, through the on-screen controls.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/level/level_fixture.h"
#include "game_state/level_stars.h"
#include "game_state/settings_keys.h"
#include "level/level_progress.h"
#include "platform/ui/widgets.h"
#include "support/with_autopilot.h"

using namespace testing_support;

namespace {

// Plays Level1 in simulated frames with a bot at the controls and judges the run by its outcome:
// where the bus went, what the store holds and what the dialogs show. The drive helper steps the
// frames, returns the deepest sink below the start and raises the highest speed seen, which the
// tests compare with limits. One test calls the star formula directly, without a level. The scheme
// cases reuse the fixture and differ only in the control setting stored before the level opens.
class LevelAutopilot : public WithAutopilot<LevelFixture> {
 protected:
  // Drives for `seconds`, or until the run is won when `untilWon`; how far the bus sank below its
  // start at the worst.
  float drive(double seconds, bool untilWon = false) {
    engine::Ref<engine::SceneObject> bus = engine->findWithTag("sitcar");
    // EXPECT with an early return stands in for ASSERT here, because ASSERT needs a function that
    // returns void.
    EXPECT_TRUE(bus);
    if (!bus) return 0.f;
    const float start = bus->transform().position().y;
    float lowest = start;
    // Time is simulated: 90 seconds is at most 5400 steps, however long they take to compute.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (untilWon && game::GameplayScript::isGameComplete) break;
      engine->frame(1.0 / 60.0);
      if (!bus) bus = engine->findWithTag("sitcar");  // a restart brings a new one
      if (bus) lowest = std::min(lowest, bus->transform().position().y);
      fastest = std::max(fastest, store.getFloat(game::keys::BusSpeed, 0.f));
    }
    return start - lowest;
  }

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

  // The win is worth 1..3 stars, kept as the level's best and shown in the complete dialog
  // beside the time and the coins; its Restart drives the level again.
  const int stars = store.getInt(game::starsKey(1), 0);
  EXPECT_GE(stars, 1);
  EXPECT_LE(stars, 3);
  EXPECT_GT(store.getFloat(game::bestKey(1), 0.f), 10.f);
  for (int i = 1; i <= 3; ++i) {
    auto* star = hud("HUDCanvas/GameCompleteDialog/Stars/Star" + std::to_string(i))
                     .getComponent<ui::Image>();
    ASSERT_NE(star, nullptr);
    // With 2 stars, Star1 and Star2 must show the full picture and Star3 the empty one.
    EXPECT_EQ(star->picture, i <= stars ? "star" : "star_empty") << i;
  }
  auto* stats = hud("HUDCanvas/GameCompleteDialog/RunStats").getComponent<ui::Text>();
  ASSERT_NE(stats, nullptr);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(stats->text.rfind("Time ", 0), 0u) << stats->text;
  EXPECT_NE(stats->text.find("Coins "), std::string::npos);
  tap("HUDCanvas/GameCompleteDialog/RestartButton");
  frames(2);
  EXPECT_EQ(activeScene(), "Level1");
  EXPECT_FALSE(game::GameplayScript::isGameComplete);
  EXPECT_TRUE(shown("HUDCanvas/ObjectiveDialog"));
}

TEST(LevelStars, OneForTheFinishOneForTheTimeOrTheCoinsOneForNoFalls) {
  struct Case {
    float seconds;
    int coins, inLevel, falls, stars;
  };
  const float par = game::LevelProgress::parSeconds(1);
  // Half the coins is enough: after a late finish 5 of 10 still gives 3 stars, while 4 of 10 gives
  // 2. A level with no coins gives no coin star, so a late finish there without falls is worth 2.
  // Falling costs one star, whether it happened once or twice.
  for (Case c :
       {Case{par - 1.f, 0, 10, 0, 3}, Case{par + 1.f, 5, 10, 0, 3}, Case{par + 1.f, 4, 10, 0, 2},
        Case{par - 1.f, 0, 0, 2, 2}, Case{par + 1.f, 0, 0, 1, 1}, Case{par + 1.f, 0, 0, 0, 2}})
    EXPECT_EQ(game::LevelProgress::Stars(c.seconds, 1, c.coins, c.inLevel, c.falls), c.stars)
        << c.seconds << " s, " << c.coins << "/" << c.inLevel << " coins, " << c.falls;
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
  // This stops time and marks the run as ended, so a cleared flag and a time scale of 1 after the
  // second drive mean that the bot restarted and got past the objective dialog.
  gameplay().ShowGameOver();
  drive(2.5);
  EXPECT_EQ(activeScene(), "Level1");
  EXPECT_FALSE(game::GameplayScript::isGameComplete) << "a new run";
  EXPECT_FLOAT_EQ(timeScale(), 1.f);
}

}  // namespace
