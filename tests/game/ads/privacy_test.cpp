/*
 * Opens the consent dialog, answers it through overlay taps and follows the answer to three
 * places: the static AdsPluginScript::userConsent, the SDK's mediation consent and the npa extra
 * of the next ad request. The flags change after the dialog closes, so the tests run a few frames
 * between the last tap and the checks. The settings store and the static flag carry over from
 * round to round and are set again before each one. The restart test shows that a stored answer
 * brings the flags back without a new dialog.
 */
#include <gtest/gtest.h>

#include "ads/ads_plugin_script.h"
#include "ads/show_privacy_dialog.h"
#include "platform/ads_sdk/mobile_ads.h"
#include "platform/consent/consent_dialog.h"
#include "platform/ui/overlay_layout.h"
#include "platform/ui/pointers.h"
#include "support/ads_fixture.h"

using game::AdsPluginScript;
using ui::OverlayPart;

namespace {

class PrivacyDialog : public testing_support::AdsFixture {};

TEST_F(PrivacyDialog, TheAnswerBecomesTheConsentFlagsAndTheNextRequestsNpa) {
  struct Case {
    const char* name;
    // The toggle starts on, so one tap switches it off. The third row switches it off and then
    // closes without accepting, and the result is still a refusal.
    bool flipToggle;
    OverlayPart closeWith;
    bool consent;
    const char* npa;
  } cases[] = {
      {"toggle left on, accepted", false, OverlayPart::ConsentAccept, true, "0"},
      {"toggle switched off, accepted", true, OverlayPart::ConsentAccept, false, "1"},
      {"closed unanswered", true, OverlayPart::ConsentClose, false, "1"},
  };
  for (const Case& c : cases) {
    store.setInt(consent::consentStoreKey("Ads"), -1);  // as never answered
    // Takes the running service when there is one, so the later rounds do not start another.
    AdsPluginScript& ads = AdsPluginScript::Instance() ? *AdsPluginScript::Instance() : start();
    // Starts from the opposite of the expected answer, so the final check passes only if the
    // dialog wrote the flag: row one expects true and begins at false.
    AdsPluginScript::userConsent = !c.consent;
    ads.ShowPrivacyDialog();
    frames(3);
    ASSERT_TRUE(consent::consentDialogVisible()) << c.name;
    EXPECT_EQ(AdsPluginScript::userConsent, !c.consent) << "untouched while open: " << c.name;
    if (c.flipToggle) {
      EXPECT_TRUE(ui::tapOverlay(OverlayPart::ConsentToggle)) << c.name;
    }
    EXPECT_TRUE(ui::tapOverlay(c.closeWith)) << c.name;
    frames(2);
    EXPECT_EQ(AdsPluginScript::userConsent, c.consent) << c.name;
    // Compared as an optional, so a consent that was never passed on does not count as a refusal.
    EXPECT_EQ(ads_sdk::MobileAds::mediationConsent(), std::optional(c.consent)) << c.name;
    // npa belongs to a request, so a new one is needed to see the answer; it is the inverse of
    // consent, "1" for false.
    ads.RequestInterstitial();
    EXPECT_EQ(lastNpa(), c.npa) << c.name;
  }
}

TEST_F(PrivacyDialog, ItCarriesTheAdsSectionAndTheFiveLinksWithTheGamesOwnThird) {
  AdsPluginScript& ads = start();
  ads.privacyPolicyLink = "https://coachline.example/privacy";
  ads.ShowPrivacyDialog();
  const auto d = consent::consentDialog();
  ASSERT_TRUE(d);
  ASSERT_EQ(d->sections.size(), 1u);
  EXPECT_EQ(d->sections[0].id, "Ads");
  EXPECT_EQ(d->sections[0].title, "Ads Personalization");
  EXPECT_EQ(d->sections[0].description,
            "When enabled, you'll see ads that are more relevant to you. Otherwise, you will "
            "still receive ads, but they will no longer be tailored toward you.");
  EXPECT_TRUE(d->sections[0].value) << "initially on";
  ASSERT_EQ(d->privacyLinks.size(), 5u);
  EXPECT_EQ(d->privacyLinks[2], "https://coachline.example/privacy");
  EXPECT_EQ(d->privacyLinks[0], game::kOutsidePrivacyLinks[0]);
  // The game's own link takes index 2 and pushes the later outside links up by one, so outside
  // link 3 is found at index 4.
  EXPECT_EQ(d->privacyLinks[4], game::kOutsidePrivacyLinks[3]);
}

TEST_F(PrivacyDialog, TheRoutineWaitsThroughASceneChangeAndOnlyTheCloseEndsIt) {
  AdsPluginScript& ads = start();
  ads.ShowPrivacyDialog();
  std::string error;
  ASSERT_TRUE(engine->scenes().loadNow("MainMenu", &error)) << error;
  frames(120);
  EXPECT_TRUE(consent::consentDialogVisible());
  EXPECT_TRUE(AdsPluginScript::userConsent) << "no answer read while it is up";
  // Tests that the optional is empty, not that it holds false.
  EXPECT_FALSE(ads_sdk::MobileAds::mediationConsent());
  ASSERT_TRUE(ui::tapOverlay(OverlayPart::ConsentToggle));
  ASSERT_TRUE(ui::tapOverlay(OverlayPart::ConsentAccept));
  frames(2);
  EXPECT_FALSE(AdsPluginScript::userConsent);
  EXPECT_EQ(ads_sdk::MobileAds::mediationConsent(), std::optional(false));
}

TEST_F(PrivacyDialog, TheStoredAnswerOutlivesARestart) {
  AdsPluginScript& ads = start();
  ads.ShowPrivacyDialog();
  ui::tapOverlay(OverlayPart::ConsentToggle);
  ui::tapOverlay(OverlayPart::ConsentAccept);
  frames(2);
  ASSERT_FALSE(AdsPluginScript::userConsent);

  // The UI runtime was installed with a reference to the engine, so it is dropped before the
  // restart and installed again before start().
  uiRuntime.reset();
  restartProcess();
  uiRuntime = ui::installUi(nullptr, *engine);
  start();
  EXPECT_FALSE(AdsPluginScript::userConsent) << "read back at the gate";
  EXPECT_EQ(ads_sdk::MobileAds::mediationConsent(), std::optional(false));
  AdsPluginScript::Instance()->RequestInterstitial();
  EXPECT_EQ(lastNpa(), "1");
}

}  // namespace
