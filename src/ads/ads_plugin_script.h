#pragma once
// The one ads service of the process: created in the start scene, it survives every scene
// change, passes the consent gate, initialises the advertising SDK and offers interstitial,
// rewarded, banner and rectangle ads to every screen through AdsPluginScript::Instance().
#include <memory>
#include <string>

#include "app/shared_values.h"
#include "platform/ads_sdk/ads_sdk.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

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
  void ShowBanner();
  void HideBanner();

  void HandleInterstitialLoaded(void* sender, const ads_sdk::EventArgs& args);
  void HandleInterstitialFailedToLoad(void* sender, const ads_sdk::AdFailedToLoadArgs& args);
  void HandleInterstitialOpened(void* sender, const ads_sdk::EventArgs& args);
  void HandleInterstitialClosed(void* sender, const ads_sdk::EventArgs& args);
  void HandleRewardedAdLoaded(void* sender, const ads_sdk::EventArgs& args);
  void HandleRewardedAdOpening(void* sender, const ads_sdk::EventArgs& args);
  void HandleRewardedAdFailedToShow(void* sender, const ads_sdk::AdErrorArgs& args);
  void HandleUserEarnedReward(void* sender, const ads_sdk::Reward& args);
  void HandleRewardedAdClosed(void* sender, const ads_sdk::EventArgs& args);

  void onCreated() override;
  void onStart() override;
  void onDestroyed() override;
  static void describe();

 private:
  void TermsOfServiceDialogClosed();
  ads_sdk::AdRequest CreateAdRequest() const;
};

// A reward amount as the log writes it: plain decimal, no trailing zeros ("10", "2.5").
std::string FormatRewardAmount(double amount);

}  // namespace game
