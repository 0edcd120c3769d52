/*
 * Runs the game's ads service against the simulated ads SDK and checks interstitials, rewarded
 * ads, consent tags and the log lines they leave. A test launches the game through start(), steers
 * the outcome with a load or show script, runs frames so the SDK's events arrive, then reads the
 * request records and the captured log. A load script has to be installed before start() if the
 * loads made at launch are to follow it.
 */
#include <gtest/gtest.h>

#include "ads/ads_plugin_script.h"
#include "game_state/settings_keys.h"
#include "platform/ads_sdk/ads_sdk.h"
#include "platform/native_dialog/toast.h"
#include "support/game_fixture.h"

using namespace testing_support;
using game::AdsPluginScript;

namespace {

class AdsService : public GameFixture {
 protected:
  // A later launch, up to the splash with its ads loaded.
  AdsPluginScript& start() {
    store.setInt(game::keys::GDPRShown, 1);
    launch();
    frames(60);  // past the stand-in's load latency
    return *AdsPluginScript::Instance();
  }
  // Counts everything recorded so far, including requests made during launch, so tests that begin
  // with start() compare against a count taken beforehand.
  std::size_t requestsOf(ads_sdk::AdKind kind) {
    std::size_t n = 0;
    for (auto& r : ads_sdk::Simulation::requests()) n += r.kind == kind;
    return n;
  }
  // The marker keeps a request with no npa entry distinct from one whose entry is empty.
  static std::string npaOf(const ads_sdk::LoadRecord& r) {
    for (const auto& [k, v] : r.extras)
      if (k == "npa") return v;
    return "(absent)";
  }
};

TEST_F(AdsService, InterstitialBracketsTheTimeScaleAndRequestsTheNextOneWhenClosed) {
  AdsPluginScript& ads = start();
  ASSERT_TRUE(ads.IsinterstitailaAvailable());
  const auto before = requestsOf(ads_sdk::AdKind::Interstitial);
  ads.ShowInterstitial();
  // Fixes the scale at 1 before the frames run, so the value expected after closing has a known
  // source. The 0 set below is what the closing must undo.
  engine->setTimeScale(1.f);
  frames(2);
  EXPECT_TRUE(logs.contains("HandleInterstitialOpened event received"));
  engine->setTimeScale(0.f);  // a dialog freezes the level while the ad is up
  ads_sdk::closeOverlay();
  frames(2);
  EXPECT_TRUE(logs.contains("HandleInterstitialClosed event received"));
  EXPECT_FLOAT_EQ(engine->clock().timeScale, 1.f) << "the value at opening comes back";
  EXPECT_EQ(requestsOf(ads_sdk::AdKind::Interstitial), before + 1);
}

TEST_F(AdsService, ShowingWithNothingLoadedOnlyLogsForInterstitialsAndRetriesForRewarded) {
  // Installed before start(), so the loads made during launch fail too and neither kind of ad is
  // ever ready.
  ads_sdk::Simulation::setLoadScript(
      [](ads_sdk::AdKind, std::string_view, const ads_sdk::AdRequest&) {
        return std::optional(ads_sdk::LoadOutcome::fail({"No fill", ads_sdk::error_code::kNoFill}));
      });
  AdsPluginScript& ads = start();
  EXPECT_TRUE(
      logs.containsText("HandleInterstitialFailedToLoad event received with message: No fill"));
  EXPECT_FALSE(logs.containsText("HandleRewardedAd")) << "a failed rewarded load logs nothing";
  const auto interstitials = requestsOf(ads_sdk::AdKind::Interstitial);
  const auto rewarded = requestsOf(ads_sdk::AdKind::Rewarded);

  ads.ShowInterstitial();
  ads.ShowInterstitial();
  EXPECT_EQ(logs.count("Interstitial is not ready yet"), 2);
  EXPECT_EQ(requestsOf(ads_sdk::AdKind::Interstitial), interstitials) << "no retry";

  ads.ShowRewardedAd();
  ads.ShowRewardedAd();
  EXPECT_EQ(logs.count("Rewarded ad is not ready yet"), 2);
  // No frame runs between the presses and this check, so each request is made inside the press
  // itself, without waiting for the earlier one to fail.
  EXPECT_EQ(requestsOf(ads_sdk::AdKind::Rewarded), rewarded + 2) << "a new request each press";
  auto toasts = native_dialog::activeToasts();
  ASSERT_FALSE(toasts.empty());
  EXPECT_EQ(toasts.back().text, "Sorry! no Video is available Right Now Try again Later");
}

TEST_F(AdsService, RewardFiresOnlyWhenTheVideoIsWatchedToTheEnd) {
  AdsPluginScript& ads = start();
  int rewards = 0;
  ads.onRewardedAdComplete.addListener([&] { ++rewards; });

  // Applies to the ad already loaded at launch: the script decides how a show ends, not how a load
  // does.
  ads_sdk::Simulation::setShowScript([](ads_sdk::AdKind, std::string_view) {
    return std::optional(ads_sdk::ShowOutcome::closeEarly(2.0));
  });
  ads.ShowRewardedAd();
  frames(60 * 4);
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(logs.contains("HandleRewardedAdClosed event received"));

  // Clearing the script returns to the simulation's default, in which the video plays through and
  // earns the reward.
  ads_sdk::Simulation::setShowScript(nullptr);
  // The first ad is used up, so the test waits for the replacement requested when it closed.
  ASSERT_TRUE(framesUntil([&] { return ads.IsRewardedAwailable(); }, 120));
  // Counted only once the replacement is ready, which keeps that earlier request out of the +1
  // expected below.
  const auto rewarded = requestsOf(ads_sdk::AdKind::Rewarded);
  ads.ShowRewardedAd();
  ASSERT_TRUE(framesUntil([&] { return rewards == 1; }, 60 * 20));
  EXPECT_TRUE(logs.contains("HandleRewardedAdOpening event received"));
  EXPECT_TRUE(logs.contains("HandleRewardedAdRewarded event received for 10 coins"));
  // The reward comes before the close, so a few more frames are needed for the closing to make its
  // request.
  frames(5);
  EXPECT_EQ(requestsOf(ads_sdk::AdKind::Rewarded), rewarded + 1) << "closing requests the next";
}

// Only the show is scripted to fail; the load succeeds, so the press gets as far as the SDK's show
// step. The fresh request comes from the failure handler, not from the not-ready path.
TEST_F(AdsService, AFailedShowRequestsANewRewardedAdAndLogsTheError) {
  AdsPluginScript& ads = start();
  ads_sdk::Simulation::setShowScript([](ads_sdk::AdKind, std::string_view) {
    return std::optional(
        ads_sdk::ShowOutcome::failToShow({"Video broken", ads_sdk::error_code::kInternal}));
  });
  const auto rewarded = requestsOf(ads_sdk::AdKind::Rewarded);
  ads.ShowRewardedAd();
  frames(2);
  EXPECT_TRUE(
      logs.containsText("HandleRewardedAdFailedToShow event received with message: Video broken"));
  EXPECT_EQ(requestsOf(ads_sdk::AdKind::Rewarded), rewarded + 1);
}

// Does not use start(), whose 60 frames would hide the overlap. launch() makes one request and the
// first frame a second, before the first has loaded; both loads must still be reported although
// the newer ad took the older one's place.
TEST_F(AdsService, AReplacedRewardedAdStillReportsItsLateLoad) {
  store.setInt(game::keys::GDPRShown, 1);
  launch();  // initialisation and the splash both request: two loads under way
  EXPECT_EQ(requestsOf(ads_sdk::AdKind::Rewarded), 0u + 1u);
  frames(1);
  EXPECT_EQ(requestsOf(ads_sdk::AdKind::Rewarded), 2u);
  frames(60);
  EXPECT_EQ(logs.count("HandleRewardedAdLoaded event received"), 2);
}

// The npa value is the inverse of the consent: no consent sends "1", consent sends "0". Changing
// the static flag between two requests shows that it is read at each request and not fixed at
// launch.
TEST_F(AdsService, RequestsCarryTheConsentAsNpaAndTheChildDirectedTag) {
  AdsPluginScript& ads = start();
  AdsPluginScript::userConsent = false;
  ads.RequestInterstitial();
  // A copy of the record, so it stays valid when later requests extend the list.
  auto last = ads_sdk::Simulation::requests().back();
  EXPECT_EQ(npaOf(last), "1");
  EXPECT_TRUE(last.configuration.tagForChildDirectedTreatment);
  AdsPluginScript::userConsent = true;
  ads.CreateAndLoadRewardedAd();
  EXPECT_EQ(npaOf(ads_sdk::Simulation::requests().back()), "0");
}

TEST_F(AdsService, DestroyedInterstitialCannotBeShownUntilTheNextRequest) {
  AdsPluginScript& ads = start();
  ASSERT_TRUE(ads.IsinterstitailaAvailable());
  ads.DestroyInterstitial();
  EXPECT_FALSE(ads.IsinterstitailaAvailable());
  ads.ShowInterstitial();
  EXPECT_TRUE(logs.contains("Interstitial is not ready yet"));
}

// Both texts must appear, so the simulated adapters have to include at least one that is ready and
// one that is not.
TEST_F(AdsService, AdapterStatesAreLoggedWhenInitialisationCompletes) {
  start();
  EXPECT_TRUE(logs.containsText(" is initialized."));
  EXPECT_TRUE(logs.containsText(" not ready."));
}

TEST(RewardAmount, IsWrittenAsAPlainDecimalWithoutTrailingZeros) {
  // 0.1 would show stray digits if printed at full binary precision, and 100 would lose its zeros
  // if trimming did not stop at the decimal point.
  const std::pair<double, const char*> cases[] = {
      {10.0, "10"}, {2.5, "2.5"}, {0.1, "0.1"}, {100.0, "100"}};
  for (auto [amount, text] : cases) EXPECT_EQ(game::FormatRewardAmount(amount), text);
}

}  // namespace
