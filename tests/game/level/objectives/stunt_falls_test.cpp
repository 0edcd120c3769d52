// Falls off the track: two free respawns, one revive paid by a rewarded video, then game over.
#include <gtest/gtest.h>

#include <ostream>

#include "ads/ads_plugin_script.h"
#include "game/level/objectives/stunt_fixture.h"
#include "level/objectives/stunt_fail_script.h"
#include "platform/ads_sdk/simulation.h"
#include "platform/native_dialog/toast.h"
#include "platform/ui/pointers.h"

using namespace testing_support;
using game::GameplayScript;
using game::StuntFailScript;

namespace {

// The bus is set down in the fall volume by hand, and what follows is read from the lives, the
// revive dialog, the log and the bus's pose. The outcome depends on two shared values, totalLifes
// and isRevived. Opening a level resets both, so a test that wants other values sets them after
// opening and before the drop. With ads open, the Yes and No buttons are tapped as a player would,
// and frames then run until the video or the game-over delay has passed.
class StuntFalls : public StuntFixture {
 protected:
  bool failShown() { return shown("HUDCanvas/GameFailDialog"); }
  std::string lifeLine() { return gameplay().lifeText->text; }
};

struct FallCase {
  const char* name;
  int lives;
  bool revived;
  bool respawns;      // back at the start at once
  bool offersRevive;  // frozen where it fell, the dialog up
  bool endsRun;       // the game-over dialog two seconds later
  int livesAfter;
};

void PrintTo(const FallCase& c, std::ostream* os) {
  *os << c.name;
}

class StuntFallCases : public StuntFalls, public ::testing::WithParamInterface<FallCase> {};

TEST_P(StuntFallCases, AFallDependsOnTheLivesLeftAndWhetherTheReviveIsUsed) {
  const FallCase& c = GetParam();
  open();
  // Set after open(), since loading the level puts the lives back to 2 and the revive back to
  // unused.
  GameplayScript::totalLifes = c.lives;
  StuntFailScript::isRevived = c.revived;
  dropIntoFallVolume();

  EXPECT_EQ(logCount("Respawning"), c.respawns ? 1 : 0);
  EXPECT_EQ(GameplayScript::totalLifes, c.livesAfter);
  EXPECT_EQ(revive()->shownInScene(), c.offersRevive);
  EXPECT_EQ(body().isKinematic, c.offersRevive) << "frozen only while the offer waits";
  if (c.respawns) {
    // The bus starts at z = 0 and the drop is made at z = 40, so a z near 0 can only come from the
    // respawn.
    EXPECT_NEAR(bus().transform().position().z, 0.f, 0.5f);
    EXPECT_GT(bus().transform().position().y, 1.f);
  } else {
    EXPECT_LT(bus().transform().position().y, -10.f) << "left where it fell";
  }
  EXPECT_EQ(gameplay().livesPanel()->shownInScene(), !c.endsRun);

  // Just past the two seconds after which the level-failed dialog is due.
  settle(2.2f);
  EXPECT_EQ(failShown(), c.endsRun);
  // The failed dialog stops the game clock; in the other rows time runs on, even while the offer
  // is up.
  EXPECT_EQ(timeScale(), c.endsRun ? 0.f : 1.f);
  EXPECT_FALSE(revive()->shownInScene() && c.endsRun);
}

// The last row pins the odd combination: with the revive used, a remaining life brings no respawn,
// no offer and no game over, and the life is not spent.
INSTANTIATE_TEST_SUITE_P(
    Stunt, StuntFallCases,
    ::testing::Values(FallCase{"TwoLives", 2, false, true, false, false, 1},
                      FallCase{"OneLife", 1, false, true, false, false, 0},
                      FallCase{"NoLives", 0, false, false, true, false, 0},
                      FallCase{"NoLivesAfterRevive", 0, true, false, false, true, 0},
                      FallCase{"LivesAfterRevive", 1, true, false, false, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StuntFalls, TwoFreeRespawnsThenAWatchedVideoRevivesOnceAndTheNextFallEndsTheRun) {
  openWithAds();
  EXPECT_EQ(lifeLine(), "Life:   2");
  dropIntoFallVolume();
  EXPECT_EQ(lifeLine(), "Life:   1");
  dropIntoFallVolume();
  EXPECT_EQ(lifeLine(), "Life:   0");
  EXPECT_FALSE(revive()->shownInScene());

  // The third fall finds no lives left, and that is what brings the offer instead of a respawn.
  dropIntoFallVolume();
  ASSERT_TRUE(revive()->shownInScene());
  EXPECT_TRUE(body().isKinematic);
  settle(1.f);
  EXPECT_LT(bus().transform().position().y, -10.f) << "held where it fell while the offer waits";

  ASSERT_TRUE(ui::tap(hud("HUDCanvas/ReviveDialog/Panel/YesButton")));
  ASSERT_TRUE(framesUntil([] { return StuntFailScript::isRevived; }, 60 * 20)) << "video watched";
  frames(2);
  EXPECT_FALSE(revive()->shownInScene());
  EXPECT_FALSE(body().isKinematic);
  EXPECT_GT(bus().transform().position().y, 1.f) << "back at the respawn pose";
  // Two free respawns and the paid one. The revive gives no life back, so the count stays at 0 and
  // the next fall has nothing to draw on.
  EXPECT_EQ(logCount("Respawning"), 3);
  EXPECT_EQ(GameplayScript::totalLifes, 0);

  dropIntoFallVolume();
  EXPECT_FALSE(revive()->shownInScene()) << "no second offer";
  EXPECT_FALSE(gameplay().livesPanel()->shownInScene());
  settle(2.2f);
  EXPECT_TRUE(failShown());
  EXPECT_EQ(logCount("Respawning"), 3);
}

TEST_F(StuntFalls, NoVideoReadyShowsTheToastAndKeepsTheOfferWithTheBusFrozen) {
  // Installed before openWithAds(), which runs the frames in which the rewarded video would load.
  ads_sdk::Simulation::setLoadScript(
      [](ads_sdk::AdKind kind, std::string_view,
         const ads_sdk::AdRequest&) -> std::optional<ads_sdk::LoadOutcome> {
        if (kind == ads_sdk::AdKind::Rewarded) return ads_sdk::LoadOutcome::fail({"No fill", 3});
        return std::nullopt;
      });
  openWithAds();
  GameplayScript::totalLifes = 0;
  dropIntoFallVolume();
  ASSERT_TRUE(revive()->shownInScene());

  ASSERT_TRUE(ui::tap(hud("HUDCanvas/ReviveDialog/Panel/YesButton")));
  settle(1.f);
  auto toasts = native_dialog::activeToasts();
  ASSERT_FALSE(toasts.empty());
  EXPECT_EQ(toasts.back().text, "Sorry! no Video is available Right Now Try again Later");
  // A missing video does not use up the offer: the dialog stays, and the bus stays kinematic until
  // No is tapped.
  EXPECT_TRUE(revive()->shownInScene());
  EXPECT_TRUE(body().isKinematic);
  EXPECT_FALSE(StuntFailScript::isRevived);

  ASSERT_TRUE(ui::tap(hud("HUDCanvas/ReviveDialog/Panel/NoButton")));
  settle(2.2f);
  EXPECT_TRUE(failShown()) << "no gives up: the level-failed dialog two seconds later";
  EXPECT_FALSE(revive()->shownInScene());
  EXPECT_FALSE(body().isKinematic) << "released by the game-over sequence";
}

TEST_F(StuntFalls, ARewardWithNoOfferOnScreenMovesNothing) {
  openWithAds();
  // Away from the start at z = 0, so that an unwanted respawn would show in the position.
  placeBus({0.f, 1.7f, 35.f});
  // Raises the reward event directly, with no revive dialog open to have asked for it.
  game::AdsPluginScript::Instance()->onRewardedAdComplete.invoke();
  frames(2);
  EXPECT_FALSE(StuntFailScript::isRevived);
  EXPECT_EQ(logCount("Respawning"), 0);
  EXPECT_NEAR(bus().transform().position().z, 35.f, 1.f);
}

TEST_F(StuntFalls, AReloadedLevelStartsWithTwoLivesTheReviveAvailableAndTheFirstGateLit) {
  open();
  GameplayScript::totalLifes = 0;
  StuntFailScript::isRevived = true;
  // Driving onto the first gate removes it, which leaves two of the three. Together with the two
  // values above, this makes sure the reload has something to undo.
  placeBus({0.f, 1.7f, kGateZ[0]});
  ASSERT_EQ(gates().childCount(), 2u);
  openScene("Stunt", StuntLevel());
  EXPECT_EQ(GameplayScript::totalLifes, 2);
  EXPECT_FALSE(StuntFailScript::isRevived);
  EXPECT_EQ(gates().childCount(), 3u);
  // The reloaded scene has its gates back in the starting state, with the first one shown and the
  // next hidden.
  EXPECT_TRUE(gates().child(0)->shownInScene());
  EXPECT_FALSE(gates().child(1)->shownInScene());
}

}  // namespace
