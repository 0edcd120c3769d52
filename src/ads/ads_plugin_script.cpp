/*
 * Keeps a single ads service alive across scenes, passes the terms dialog, then starts the SDK and
 * moves on to the next scene. Each full-screen ad follows one path: create the object, connect its
 * handlers, load it, and show it only once it reports itself loaded. The closing handlers request
 * the next ad, so the supply renews itself. Consent has to be settled before the first request,
 * because each request carries it.
 */
#include "ads/ads_plugin_script.h"

#include <charconv>

#include "ads/medaition_setting.h"
#include "game_state/scene_loading.h"
#include "game_state/settings_keys.h"
#include "platform/consent/terms_dialog.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/settings_store.h"
#include "platform/native_dialog/toast.h"

namespace game {

using engine::log;

// The first service to arrive claims the instance; a later one destroys its own object.
void AdsPluginScript::onCreated() {
  if (instance && instance != this) {
    // The start scene was opened again: the live service stays, this one goes.
    object().engine().destroy(object());
    // Leaving here keeps the duplicate from taking over the instance or being kept across scenes.
    return;
  }
  instance = this;
  object().engine().keepAcrossScenes(object());
}

void AdsPluginScript::onDestroyed() {
  // A duplicate is destroyed too, and must not clear the pointer to the live service.
  if (instance == this) instance = nullptr;
}

void AdsPluginScript::onStart() {
  // A missing key reads as 0, meaning not shown yet. Any other value skips the dialog and takes
  // the same path as closing it, so both routes start the SDK and load the scene.
  if (engine::settings().getInt(keys::GDPRShown, 0) != 0)
    TermsOfServiceDialogClosed();
  else
    ShowStartUpGDPRComplince();
}

void AdsPluginScript::ShowStartUpGDPRComplince() {
  consent::showTermsDialog(termAndServicesLink, privacyPolicyLink,
                           [this] { TermsOfServiceDialogClosed(); });
  // Stored before the answer, so a player who closes the app here is not asked again.
  engine::settings().setInt(keys::GDPRShown, 1);
}

// Reached from the dialog's callback or directly from onStart().
void AdsPluginScript::TermsOfServiceDialogClosed() {
  log("Accepted Terms of Service");
  // Must come before InitializeMobileAds(), which builds the first ad request and reads this flag
  // for it.
  userConsent = true;
  InitializeMobileAds();
  LoadSceneAfterConsent();
}

void AdsPluginScript::InitializeMobileAds() {
  ads_sdk::MobileAds::setPauseAppOnBackground(true);
  // The callback captures nothing and only logs the state of each adapter, so it does not depend
  // on the service still existing.
  ads_sdk::MobileAds::initialize([](const ads_sdk::InitializationStatus& status) {
    for (const auto& [className, state] : status.adapters) {
      if (state == ads_sdk::AdapterState::NotReady)
        log("Adapter: " + className + " not ready.");
      else
        log("Adapter: " + className + " is initialized.");
    }
  });
  // Placed after the initialise call, not in its callback: the first rewarded ad is requested
  // without waiting for the adapter report.
  CreateAndLoadRewardedAd();
}

// Shared by all the ad kinds. The configuration belongs to the SDK as a whole, not to the request,
// and is set again each time, just before the request is built.
ads_sdk::AdRequest AdsPluginScript::CreateAdRequest() const {
  ads_sdk::RequestConfiguration configuration;
  configuration.tagForChildDirectedTreatment = true;
  ads_sdk::MobileAds::setRequestConfiguration(configuration);
  ads_sdk::AdRequest request;
  // "npa" set to "1" asks for non-personalised ads, so the value is the reverse of the consent
  // flag: consent given sends "0".
  request.addExtra("npa", userConsent ? "0" : "1");
  return request;
}

// Releases the previous interstitial, creates a new one and starts loading. It returns before the
// ad need be ready; IsinterstitailaAvailable() tells when it is.
void AdsPluginScript::RequestInterstitial() {
  if (interstitial) interstitial->release();
  interstitial = ads_sdk::Interstitial::create(MedaitionSetting::InterstitialId());
  // All handlers are connected before load(), so even an immediate result is heard.
  interstitial->onLoaded.connect(
      [this](void* s, const auto& a) { HandleInterstitialLoaded(s, a); });
  interstitial->onFailedToLoad.connect(
      [this](void* s, const auto& a) { HandleInterstitialFailedToLoad(s, a); });
  interstitial->onOpening.connect(
      [this](void* s, const auto& a) { HandleInterstitialOpened(s, a); });
  interstitial->onClosed.connect(
      [this](void* s, const auto& a) { HandleInterstitialClosed(s, a); });
  interstitial->load(CreateAdRequest());
}

bool AdsPluginScript::IsinterstitailaAvailable() const {
  return interstitial && interstitial->isLoaded();
}

// When no ad is ready this only logs; unlike ShowRewardedAd(), it does not request one.
void AdsPluginScript::ShowInterstitial() {
  if (interstitial && interstitial->isLoaded())
    interstitial->show();
  else
    log("Interstitial is not ready yet");
}

void AdsPluginScript::DestroyInterstitial() {
  if (interstitial) interstitial->release();
}

// Called at start-up, after an ad closes or fails to show, and when a show finds nothing loaded.
// Each call makes a new object with its own handlers.
void AdsPluginScript::CreateAndLoadRewardedAd() {
  // The previous ad is dropped, not released; a load still under way reports to its handlers.
  rewardedAd = ads_sdk::RewardedAd::create(MedaitionSetting::RewardedId());
  rewardedAd->onLoaded.connect([this](void* s, const auto& a) { HandleRewardedAdLoaded(s, a); });
  rewardedAd->onOpening.connect([this](void* s, const auto& a) { HandleRewardedAdOpening(s, a); });
  rewardedAd->onFailedToShow.connect(
      [this](void* s, const auto& a) { HandleRewardedAdFailedToShow(s, a); });
  rewardedAd->onUserEarnedReward.connect(
      [this](void* s, const auto& a) { HandleUserEarnedReward(s, a); });
  rewardedAd->onClosed.connect([this](void* s, const auto& a) { HandleRewardedAdClosed(s, a); });
  rewardedAd->load(CreateAdRequest());
}

bool AdsPluginScript::IsRewardedAwailable() const {
  return rewardedAd && rewardedAd->isLoaded();
}

// Shows the loaded ad, or tells the player there is none and starts a fresh load.
void AdsPluginScript::ShowRewardedAd() {
  if (rewardedAd && rewardedAd->isLoaded()) {
    rewardedAd->show();
    return;
  }
  native_dialog::showToast("Sorry! no Video is available Right Now Try again Later",
                           native_dialog::ToastLength::Long);
  // A load that failed earlier is made good here, as the next attempt to show asks again.
  CreateAndLoadRewardedAd();
  log("Rewarded ad is not ready yet");
}

void AdsPluginScript::ShowBanner() {
  if (bannerView) bannerView->show();
}

// Hides without releasing, so ShowBanner() can bring the same view back with no new request.
void AdsPluginScript::HideBanner() {
  if (bannerView) bannerView->hide();
}

void AdsPluginScript::HandleInterstitialLoaded(void*, const ads_sdk::EventArgs&) {
  log("HandleInterstitialLoaded event received");
}

void AdsPluginScript::HandleInterstitialFailedToLoad(void*, const ads_sdk::AdFailedToLoadArgs& a) {
  log("HandleInterstitialFailedToLoad event received with message: " + a.error.toString());
}

void AdsPluginScript::HandleInterstitialOpened(void*, const ads_sdk::EventArgs&) {
  log("HandleInterstitialOpened event received");
  // Remembers the game's speed for HandleInterstitialClosed() to restore. An ad opened while the
  // game is paused at 0 hands it back at 0, not at 1.
  currentTimeScale = engine::Time::timeScale();
}

void AdsPluginScript::HandleInterstitialClosed(void*, const ads_sdk::EventArgs&) {
  engine::Time::setTimeScale(currentTimeScale);
  // Starts loading the next interstitial at once, to have one for the next show.
  RequestInterstitial();
  log("HandleInterstitialClosed event received");
}

void AdsPluginScript::HandleRewardedAdLoaded(void*, const ads_sdk::EventArgs&) {
  log("HandleRewardedAdLoaded event received");
}

void AdsPluginScript::HandleRewardedAdOpening(void*, const ads_sdk::EventArgs&) {
  log("HandleRewardedAdOpening event received");
}

void AdsPluginScript::HandleRewardedAdFailedToShow(void*, const ads_sdk::AdErrorArgs& a) {
  // The ad that could not be shown is replaced straight away, so the next attempt has a new one.
  CreateAndLoadRewardedAd();
  log("HandleRewardedAdFailedToShow event received with message: " + a.error.toString());
}

// Logs the reward and tells the listeners. The event carries no amount, so what the player
// receives is up to them.
void AdsPluginScript::HandleUserEarnedReward(void*, const ads_sdk::Reward& reward) {
  log("HandleRewardedAdRewarded event received for " + FormatRewardAmount(reward.amount) + " " +
      reward.type);
  // Fired on the reward itself, not on closing; the next ad is loaded separately by
  // HandleRewardedAdClosed().
  onRewardedAdComplete.invoke();
}

void AdsPluginScript::HandleRewardedAdClosed(void*, const ads_sdk::EventArgs&) {
  CreateAndLoadRewardedAd();
  log("HandleRewardedAdClosed event received");
}

std::string FormatRewardAmount(double amount) {
  char buf[64];
  // Without a format to_chars writes the shortest text that reads back as the same number: 10.0
  // gives "10" and 2.5 gives "2.5", where std::to_string would give "10.000000". It also ignores
  // the locale.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, amount);
  if (ec != std::errc()) return std::to_string(amount);
  // to_chars writes no terminating zero, so the end pointer sets the length.
  return std::string(buf, end);
}

// Publishes the fields and operations under text names. Scene bindings refer to those names, so
// changing a string breaks them even if the method stays. "RequestRectangle" maps to the numbered
// variant, as bindings pass an integer.
void AdsPluginScript::describe() {
  engine::describeType<AdsPluginScript>("AdsPluginScript")
      .field("privacyPolicyLink", &AdsPluginScript::privacyPolicyLink)
      .field("termAndServicesLink", &AdsPluginScript::termAndServicesLink)
      .field("onRewardedAdComplete", &AdsPluginScript::onRewardedAdComplete)
      .op("ShowStartUpGDPRComplince", &AdsPluginScript::ShowStartUpGDPRComplince)
      .op("InitializeMobileAds", &AdsPluginScript::InitializeMobileAds)
      .op("RequestInterstitial", &AdsPluginScript::RequestInterstitial)
      .op("ShowInterstitial", &AdsPluginScript::ShowInterstitial)
      .op("DestroyInterstitial", &AdsPluginScript::DestroyInterstitial)
      .op("CreateAndLoadRewardedAd", &AdsPluginScript::CreateAndLoadRewardedAd)
      .op("ShowRewardedAd", &AdsPluginScript::ShowRewardedAd)
      .op("ShowPrivacyDialog", &AdsPluginScript::ShowPrivacyDialog)
      .op("ShowBanner", &AdsPluginScript::ShowBanner)
      .op("HideBanner", &AdsPluginScript::HideBanner)
      .op("RequestBannerTop", &AdsPluginScript::RequestBannerTop)
      .op("RequestBannerTopLeft", &AdsPluginScript::RequestBannerTopLeft)
      .op("RequestBannerTopRight", &AdsPluginScript::RequestBannerTopRight)
      .op("RequestBannerBottomLeft", &AdsPluginScript::RequestBannerBottomLeft)
      .op("RequestBannerBottomRight", &AdsPluginScript::RequestBannerBottomRight)
      .op("RequestBannerBottom", &AdsPluginScript::RequestBannerBottom)
      .op("RequestRectangle", &AdsPluginScript::RequestRectangleNumbered)
      .op("ShowRectangleAd", &AdsPluginScript::ShowRectangleAd)
      .op("HideRectangleAd", &AdsPluginScript::HideRectangleAd);
}

// Spares callers the null check. Without a service the call is dropped, not kept for later.
void AdsShowInterstitial() {
  if (AdsPluginScript* ads = AdsPluginScript::Instance()) ads->ShowInterstitial();
}

void AdsHideBanner() {
  if (AdsPluginScript* ads = AdsPluginScript::Instance()) ads->HideBanner();
}

}  // namespace game
