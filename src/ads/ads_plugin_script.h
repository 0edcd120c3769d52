#pragma once
// The one ads service of the process: created in the start scene, it survives every scene
// change, passes the consent gate, initialises the advertising SDK and offers interstitial,
// rewarded, banner and rectangle ads to every screen through AdsPluginScript::Instance().
#include <memory>
#include <string>

#include "game_state/shared_values.h"
#include "platform/ads_sdk/ads_sdk.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"

namespace game {

class AdsPluginScript : public engine::Behaviour, public AdsPluginScriptShared {
 public:
  std::string privacyPolicyLink;
  std::string termAndServicesLink;
  engine::Event onRewardedAdComplete;  // fired each time the user earned a reward
  std::shared_ptr<ads_sdk::BannerView> bannerView;
  std::shared_ptr<ads_sdk::Interstitial> interstitial;
  std::shared_ptr<ads_sdk::RewardedAd> rewardedAd;
  std::shared_ptr<ads_sdk::BannerView> rectangleAdBannerView;
  float currentTimeScale = 0.f;
  bool isBannerLoaded = false;
  bool isRectangleLoaded = false;
  static constexpr const char* ADS_PERSONALIZATION_CONSENT = "Ads";

  static AdsPluginScript* Instance() { return instance; }
  static void setInstance(AdsPluginScript* s) { instance = s; }

  void ShowStartUpGDPRComplince();
  void InitializeMobileAds();
  void RequestInterstitial();
  bool IsinterstitailaAvailable() const;
  void ShowInterstitial();
  void DestroyInterstitial();
  void CreateAndLoadRewardedAd();
  bool IsRewardedAwailable() const;
  void ShowRewardedAd();
  void ShowPrivacyDialog();  // returns at once; the answer lands in userConsent when it closes
  void ShowBanner();
  void HideBanner();

  // Banners (320x50) and the medium rectangle (300x250): each request releases the view it
  // replaces; a loaded view stays on screen across scene changes until hidden or released.
  void RequestBannerTop();
  void RequestBannerTopLeft();
  void RequestBannerTopRight();
  void RequestBannerBottomLeft();
  void RequestBannerBottomRight();
  void RequestBannerBottom();
  void RequestRectangle(ads_sdk::AdPosition pos);  // Custom is refused, logged
  void ShowRectangleAd();
  void HideRectangleAd();  // releases it: only a new RequestRectangle brings one back

  void HandleInterstitialLoaded(void* sender, const ads_sdk::EventArgs& args);
  void HandleInterstitialFailedToLoad(void* sender, const ads_sdk::AdFailedToLoadArgs& args);
  void HandleInterstitialOpened(void* sender, const ads_sdk::EventArgs& args);
  void HandleInterstitialClosed(void* sender, const ads_sdk::EventArgs& args);
  void HandleRewardedAdLoaded(void* sender, const ads_sdk::EventArgs& args);
  void HandleRewardedAdOpening(void* sender, const ads_sdk::EventArgs& args);
  void HandleRewardedAdFailedToShow(void* sender, const ads_sdk::AdErrorArgs& args);
  void HandleUserEarnedReward(void* sender, const ads_sdk::Reward& args);
  void HandleRewardedAdClosed(void* sender, const ads_sdk::EventArgs& args);
  void HandleAdLoaded(void* sender, const ads_sdk::EventArgs& args);
  void HandleAdFailedToLoad(void* sender, const ads_sdk::AdFailedToLoadArgs& args);
  void HandleAdOpened(void* sender, const ads_sdk::EventArgs& args);
  void HandleAdClosed(void* sender, const ads_sdk::EventArgs& args);
  void HandleRectangleAdLoaded(void* sender, const ads_sdk::EventArgs& args);
  void HandleRectangleAdFailedToLoad(void* sender, const ads_sdk::AdFailedToLoadArgs& args);
  void HandleRectangleAdOpened(void* sender, const ads_sdk::EventArgs& args);
  void HandleRectangleAdClosed(void* sender, const ads_sdk::EventArgs& args);

  void onCreated() override;
  void onStart() override;
  void onDestroyed() override;
  static void describe();

 private:
  void TermsOfServiceDialogClosed();
  ads_sdk::AdRequest CreateAdRequest() const;
  engine::Routine ShowGDPRConsentDialogAndWait();
  void RequestBanner(ads_sdk::AdPosition position);
  void RequestRectangleNumbered(int pos);  // scene bindings pass the SDK's number, 0..6
};

// A reward amount as the log writes it: plain decimal, no trailing zeros ("10", "2.5").
std::string FormatRewardAmount(double amount);

// Through the ads service, when there is one.
void AdsShowInterstitial();
void AdsHideBanner();

}  // namespace game
