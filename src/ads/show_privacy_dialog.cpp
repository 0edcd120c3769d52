/*
 * Builds the privacy dialog and carries its answer to the ads code. ShowPrivacyDialog starts a
 * routine that shows the dialog, waits for it to close, then stores the answer in userConsent and
 * passes it to the SDK's mediation.
 */
#include "ads/show_privacy_dialog.h"

#include "ads/ads_plugin_script.h"
#include "platform/ads_sdk/mobile_ads.h"

namespace game {

consent::ConsentDialog BuildPrivacyDialog(const std::string& gamePrivacyPolicyLink) {
  consent::ConsentDialog dialog;
  // The routine below looks the answer up under this same identifier, so the two must match.
  dialog.addToggle(AdsPluginScript::ADS_PERSONALIZATION_CONSENT, "Ads Personalization",
                   "When enabled, you'll see ads that are more relevant to you. Otherwise, you "
                   "will still receive ads, but they will no longer be tailored toward you.",
                   true);
  dialog.addPrivacyLinks({std::string(kOutsidePrivacyLinks[0]),
                          std::string(kOutsidePrivacyLinks[1]), gamePrivacyPolicyLink,
                          std::string(kOutsidePrivacyLinks[2]),
                          std::string(kOutsidePrivacyLinks[3])});
  return dialog;
}

void AdsPluginScript::ShowPrivacyDialog() {
  // On the service's object, which survives scene changes, so a scene change keeps it waiting.
  startRoutine(ShowGDPRConsentDialogAndWait());
}

engine::Routine AdsPluginScript::ShowGDPRConsentDialogAndWait() {
  consent::showConsentDialog(BuildPrivacyDialog(privacyPolicyLink));
  // Suspends only this routine; the answer is read after the dialog has gone.
  co_await engine::waitUntil([] { return !consent::consentDialogVisible(); });
  // Closed without an answer counts as no.
  const bool yes = consent::consentState(ADS_PERSONALIZATION_CONSENT) == consent::ConsentState::Yes;
  userConsent = yes;
  ads_sdk::MobileAds::setMediationConsent(yes);
}

}  // namespace game
