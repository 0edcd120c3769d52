/*
 * Takes the game from launch through the terms dialog and the splash to the main menu, against a
 * simulated ads SDK. Each test prepares the store before launch(), because the keys found there
 * decide whether the Start scene holds at the dialog or goes on to Splash. Frames are then stepped
 * by hand, and the outcome is read from the active scene, the log, the store and the recorded ad
 * requests. restartProcess() followed by launch() plays a player who quits and comes back to the
 * same store.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "ads/ads_plugin_script.h"
#include "game_state/settings_keys.h"
#include "platform/ads_sdk/mobile_ads.h"
#include "platform/ads_sdk/simulation.h"
#include "platform/consent/terms_dialog.h"
#include "platform/engine/screen.h"
#include "support/game_fixture.h"

using namespace testing_support;
using game::AdsPluginScript;

namespace {

// A missing key gives a visible text, so a failed comparison tells an extra that was not sent from
// one sent empty.
std::string extraOf(const ads_sdk::LoadRecord& r, const std::string& key) {
  for (const auto& [k, v] : r.extras)
    if (k == key) return v;
  return "(absent)";
}

class StartUp : public GameFixture {};

TEST_F(StartUp, FirstLaunchWaitsForTheTermsDialogThenOpensTheSplash) {
  launch();
  frames(30);
  EXPECT_TRUE(consent::termsDialogVisible());
  EXPECT_EQ(store.getInt(game::keys::GDPRShown, 0), 1) << "stored when shown, before the answer";
  EXPECT_EQ(activeScene(), "Start");
  EXPECT_FALSE(logs.contains("Accepted Terms of Service"));
  EXPECT_TRUE(ads_sdk::Simulation::requests().empty()) << "nothing before the gate";

  consent::acceptTerms();
  frames(1);
  EXPECT_TRUE(logs.contains("Accepted Terms of Service"));
  EXPECT_EQ(activeScene(), "Splash");
  EXPECT_TRUE(AdsPluginScript::userConsent);
  auto requests = ads_sdk::Simulation::requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests[0].kind, ads_sdk::AdKind::Rewarded) << "initialisation requests a rewarded ad";
  EXPECT_EQ(requests[0].configuration.tagForChildDirectedTreatment, true);
  EXPECT_EQ(extraOf(requests[0], "npa"), "0");
}

TEST_F(StartUp, LaterLaunchGoesOnAtOnceWithoutADialog) {
  termsAcceptedEarlier();
  launch();
  // Read before a frame has run: launch() itself passes the gate, and only the scene change needs
  // the frame below.
  EXPECT_FALSE(consent::termsDialogVisible());
  EXPECT_TRUE(logs.contains("Accepted Terms of Service"));
  frames(1);
  EXPECT_EQ(activeScene(), "Splash");
}

TEST_F(StartUp, QuittingAtTheTermsDialogAsksAgainUntilTheyAreAccepted) {
  launch();
  frames(5);
  ASSERT_TRUE(consent::termsDialogVisible());
  restartProcess();
  logs.clear();
  launch();
  frames(30);
  EXPECT_TRUE(consent::termsDialogVisible()) << "shown is not accepted";
  EXPECT_FALSE(logs.contains("Accepted Terms of Service"));
  EXPECT_EQ(activeScene(), "Start");
  EXPECT_TRUE(ads_sdk::Simulation::requests().empty());

  consent::acceptTerms();
  frames(1);
  EXPECT_TRUE(logs.contains("Accepted Terms of Service"));
  EXPECT_EQ(store.getInt(game::keys::consentTerms, 0), 1);
  restartProcess();
  // The acceptance above logged the same line, so without this the last check would pass on the
  // old entry.
  logs.clear();
  launch();
  EXPECT_FALSE(consent::termsDialogVisible());
  EXPECT_TRUE(logs.contains("Accepted Terms of Service"));
}

struct OlderStoreCase {
  const char* name;
  const char* otherKey;  // written beside "GDPRShown" 1, or none
  // Drives all three expectations: true means no dialog, a logged acceptance and a stored
  // consentTerms; false means the reverse.
  bool passes;
};

// GoogleTest finds this overload by argument type and prints the case's name in failures instead
// of the struct's raw bytes.
void PrintTo(const OlderStoreCase& c, std::ostream* os) {
  *os << c.name;
}

class StartUpOlderStore : public StartUp, public ::testing::WithParamInterface<OlderStoreCase> {};

// Stores written before the acceptance had a key of its own: progress means the player got past
// the gate; "GDPRShown" alone means they quit at it.
TEST_P(StartUpOlderStore, ProgressCountsAsAcceptedShownAloneDoesNot) {
  store.setInt(game::keys::GDPRShown, 1);
  // Null leaves GDPRShown as the only key, which is the player who quit at the dialog.
  if (GetParam().otherKey) store.setInt(GetParam().otherKey, 3);
  launch();
  EXPECT_EQ(consent::termsDialogVisible(), !GetParam().passes);
  EXPECT_EQ(logs.contains("Accepted Terms of Service"), GetParam().passes);
  // Passing on old progress also writes the acceptance under its own key. A launch held at the
  // dialog must not write it, or being shown the terms would count as accepting them.
  EXPECT_EQ(store.hasKey(game::keys::consentTerms), GetParam().passes);
}

INSTANTIATE_TEST_SUITE_P(Stores, StartUpOlderStore,
                         ::testing::Values(OlderStoreCase{"ShownOnly", nullptr, false},
                                           OlderStoreCase{"MenuStarts", "ShowRateDialog", true},
                                           OlderStoreCase{"Levels", "totalLevels", true},
                                           OlderStoreCase{"Cash", "UserCash", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUp, SplashPreloadsAdsKeepsTheScreenOnAndOpensTheMainMenuAfter3_5s) {
  termsAcceptedEarlier();
  launch();
  frames(1);
  ASSERT_EQ(activeScene(), "Splash");
  const double splashAt = engine->clock().time;
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kNeverSleep);
  int interstitials = 0, rewarded = 0;
  for (const auto& r : ads_sdk::Simulation::requests()) {
    // Each comparison adds 0 or 1, so the two sums count the requests by kind.
    interstitials += r.kind == ads_sdk::AdKind::Interstitial;
    rewarded += r.kind == ads_sdk::AdKind::Rewarded;
  }
  EXPECT_EQ(interstitials, 1);
  EXPECT_EQ(rewarded, 2) << "one from initialisation, one from the splash";

  // The limit makes a splash that never ends fail: at 60 frames a second, 600 frames are 10 s,
  // well past the 3.5 s expected.
  ASSERT_TRUE(framesUntil([&] { return activeScene() == "MainMenu"; }, 600));
  // The small allowance absorbs rounding in the summed frame times.
  EXPECT_GE(engine->clock().time - splashAt, 3.5 - 1e-4);
  EXPECT_LT(engine->clock().time - splashAt, 3.5 + 0.25) << "a few frames of loading at most";
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kNeverSleep);
  auto* panel = engine->find("LoadingPanel");
  EXPECT_EQ(panel, nullptr) << "the splash shows no loading panel; the menu's own stays hidden";
}

TEST_F(StartUp, TheAdsServiceSurvivesAndASecondOneDestroysItself) {
  termsAcceptedEarlier();
  launch();
  frames(1);
  AdsPluginScript* first = AdsPluginScript::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->object().survivesSceneChange());
  // Taken after the first start has made its own requests, so that any growth below comes from the
  // second load.
  const auto requestsBefore = ads_sdk::Simulation::requests().size();
  logs.clear();
  engine->scenes().load(0);  // the start scene again
  frames(2);
  EXPECT_EQ(AdsPluginScript::Instance(), first);
  // A second service that stayed alive would make this two.
  EXPECT_EQ(engine->survivorRoots().size(), 1u);
  EXPECT_FALSE(logs.contains("Accepted Terms of Service")) << "nothing is initialised twice";
  EXPECT_EQ(ads_sdk::Simulation::requests().size(), requestsBefore);
}

TEST_F(StartUp, NeverAnsweredPrivacyKeepsAdsPersonalisedAndTheAdapterUnset) {
  termsAcceptedEarlier();
  // The flag is static, so it is set to the opposite first; the check after launch() then proves
  // that start-up turned it on.
  AdsPluginScript::userConsent = false;
  launch();
  EXPECT_TRUE(AdsPluginScript::userConsent);
  // Unset differs from a stored false: no consent value has been given to mediation at all.
  EXPECT_FALSE(ads_sdk::MobileAds::mediationConsent().has_value());
}

}  // namespace
