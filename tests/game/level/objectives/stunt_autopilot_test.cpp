// The autopilot at a revive offer: yes and the whole video, or no when no video comes.
#include <gtest/gtest.h>

#include "game/level/objectives/stunt_fixture.h"
#include "game_state/settings_keys.h"
#include "level/objectives/stunt_fail_script.h"
#include "platform/ads_sdk/simulation.h"
#include "support/with_autopilot.h"

using namespace testing_support;
using game::StuntFailScript;

namespace {

// Leaves the dialogs and the driving to the autopilot and checks what it brings about, first at a
// revive offer and then over a whole level. offerRevive() opens the stunt level with ads, waits
// for the bot to answer the objective, takes the last life away and drops the bus, so that a test
// starts with the offer on screen. Outcomes are read from the shared isRevived flag, the dialogs
// and the log.
class StuntAutopilot : public WithAutopilot<StuntFixture> {
 protected:
  void offerRevive() {
    openSceneWithAds("Stunt", StuntLevel());
    ASSERT_TRUE(framesUntil([&] { return !shown("HUDCanvas/ObjectiveDialog"); }, 200))
        << "the bot's own OK";
    frames(30);  // the rewarded video loads
    game::GameplayScript::totalLifes = 0;
    dropIntoFallVolume();
    ASSERT_TRUE(revive()->shownInScene());
  }
};

TEST_F(StuntAutopilot, SaysYesAndWatchesTheVideoToItsEnd) {
  offerRevive();
  // Half a second on, the dialog must still be up: the bot does not answer at once.
  settle(0.5f);
  EXPECT_TRUE(revive()->shownInScene()) << "a look first";
  ASSERT_TRUE(framesUntil([] { return StuntFailScript::isRevived; }, 60 * 25));
  frames(2);
  EXPECT_FALSE(revive()->shownInScene());
  EXPECT_EQ(logCount("Respawning"), 1);
  EXPECT_TRUE(logs.contains("HandleRewardedAdRewarded event received for 10 coins"));
  EXPECT_FALSE(shown("HUDCanvas/GameFailDialog"));
}

TEST_F(StuntAutopilot, GivesUpAfterAFewTriesWhenNoVideoIsReady) {
  // Installed before offerRevive(), because the rewarded video is requested while that helper runs
  // its frames. Other kinds of ad get no scripted outcome.
  ads_sdk::Simulation::setLoadScript(
      [](ads_sdk::AdKind kind, std::string_view,
         const ads_sdk::AdRequest&) -> std::optional<ads_sdk::LoadOutcome> {
        if (kind == ads_sdk::AdKind::Rewarded) return ads_sdk::LoadOutcome::fail({"No fill", 3});
        return std::nullopt;
      });
  offerRevive();
  ASSERT_TRUE(framesUntil([&] { return shown("HUDCanvas/GameFailDialog"); }, 60 * 10));
  EXPECT_EQ(logCount("Rewarded ad is not ready yet"), 3) << "three tries of yes";
  EXPECT_FALSE(StuntFailScript::isRevived);
}

}  // namespace

namespace {

// The jump and the bends hold for every bus of the shop, not only the first.
class StuntLevel2Buses : public StuntAutopilot, public ::testing::WithParamInterface<int> {};

TEST_P(StuntLevel2Buses, TheAutopilotJumpsTheGapAndReachesTheFinish) {
  store.setInt(game::keys::SelectedBus, GetParam());
  engine->scenes().setSceneDirectory(COACHLINE_ASSET_DIR "/scenes");
  std::string error;
  ASSERT_TRUE(engine->scenes().loadNow("Level2", &error)) << error;
  // The finish shows itself by its log line; the run has 90 seconds of frames to get there.
  ASSERT_TRUE(framesUntil([&] { return logCount("final......") == 1; }, 60 * 90));
  // No respawn means the gap was cleared at the first attempt, not after a fall.
  EXPECT_EQ(logCount("Respawning"), 0);
  EXPECT_EQ(logCount("Out Of Fuel"), 0);
}

INSTANTIATE_TEST_SUITE_P(Stunt, StuntLevel2Buses, ::testing::Values(1, 2, 3, 4, 5));

}  // namespace
