// The ads service's banner and rectangle views and their event handlers.
#include "ads/ads_plugin_script.h"
#include "ads/medaition_setting.h"
#include "platform/engine/log.h"

namespace game {
namespace {

using ads_sdk::AdPosition;
using engine::log;

// The views belong to the SDK and may outlive the service: a handler finds it gone and stops.
template <class Args>
auto handler(AdsPluginScript* ads, void (AdsPluginScript::*fn)(void*, const Args&)) {
  // The lambda keeps a Ref rather than a bare pointer and looks it up at each event. Args is
  // deduced from the handler's signature, so this one template serves both the plain events and
  // the load failures.
  return [ref = engine::Ref<AdsPluginScript>(ads), fn](void* sender, const Args& args) {
    if (AdsPluginScript* live = ref.get()) (live->*fn)(sender, args);
  };
}

}  // namespace

// The six public banner requests all end here. There is one banner at a time: a new request
// replaces the old view even when the position is the same.
void AdsPluginScript::RequestBanner(AdPosition position) {
  // The old view is released before its pointer is overwritten, because dropping our reference
  // alone need not take it off the screen.
  if (bannerView) bannerView->release();
  bannerView = ads_sdk::BannerView::create(MedaitionSetting::BannerId(), ads_sdk::AdSize::Banner(),
                                           position);
  // Handlers are connected before load(), so that no result can arrive unheard.
  bannerView->onLoaded.connect(handler(this, &AdsPluginScript::HandleAdLoaded));
  bannerView->onFailedToLoad.connect(handler(this, &AdsPluginScript::HandleAdFailedToLoad));
  bannerView->onOpening.connect(handler(this, &AdsPluginScript::HandleAdOpened));
  bannerView->onClosed.connect(handler(this, &AdsPluginScript::HandleAdClosed));
  // Written as the request starts, whatever the load brings.
  log("**************Baner Loaded*************");
  bannerView->load(CreateAdRequest());
}

// One method without arguments for each place, so that describe() can offer each as an operation
// of its own.
void AdsPluginScript::RequestBannerTop() {
  RequestBanner(AdPosition::Top);
}
void AdsPluginScript::RequestBannerTopLeft() {
  RequestBanner(AdPosition::TopLeft);
}
void AdsPluginScript::RequestBannerTopRight() {
  RequestBanner(AdPosition::TopRight);
}
void AdsPluginScript::RequestBannerBottomLeft() {
  RequestBanner(AdPosition::BottomLeft);
}
void AdsPluginScript::RequestBannerBottomRight() {
  RequestBanner(AdPosition::BottomRight);
}
void AdsPluginScript::RequestBannerBottom() {
  RequestBanner(AdPosition::Bottom);
}

// Works like RequestBanner but with its own view, size and handlers, so a banner and a rectangle
// can exist side by side.
void AdsPluginScript::RequestRectangle(AdPosition pos) {
  // Checked before anything is released: a refused request leaves the current rectangle as it was.
  if (pos == AdPosition::Custom) {
    log("RequestRectangle: a position needs one of the SDK's seven places; nothing requested");
    return;
  }
  if (rectangleAdBannerView) rectangleAdBannerView->release();
  rectangleAdBannerView = ads_sdk::BannerView::create(MedaitionSetting::RectangleId(),
                                                      ads_sdk::AdSize::MediumRectangle(), pos);
  auto& view = *rectangleAdBannerView;
  view.onLoaded.connect(handler(this, &AdsPluginScript::HandleRectangleAdLoaded));
  view.onFailedToLoad.connect(handler(this, &AdsPluginScript::HandleRectangleAdFailedToLoad));
  view.onOpening.connect(handler(this, &AdsPluginScript::HandleRectangleAdOpened));
  view.onClosed.connect(handler(this, &AdsPluginScript::HandleRectangleAdClosed));
  view.load(CreateAdRequest());
}

// The range is checked before the cast, so no number outside the enum reaches RequestRectangle: 6
// is the centre and passes, while 7 and -1 are logged and dropped.
void AdsPluginScript::RequestRectangleNumbered(int pos) {
  // The SDK's numbering: top, bottom, top-left, top-right, bottom-left, bottom-right, centre.
  if (pos < 0 || pos > int(AdPosition::Center)) {
    log("RequestRectangle: position " + std::to_string(pos) +
        " is not one of the SDK's 0..6; nothing requested");
    return;
  }
  RequestRectangle(AdPosition(pos));
}

// Does nothing without a view, which is also the state after HideRectangleAd().
void AdsPluginScript::ShowRectangleAd() {
  if (rectangleAdBannerView) rectangleAdBannerView->show();
}

void AdsPluginScript::HideRectangleAd() {
  if (!rectangleAdBannerView) return;
  // Released first, while the pointer still reaches the view. HideBanner() differs: it keeps its
  // view, so ShowBanner() can bring it back.
  rectangleAdBannerView->release();
  rectangleAdBannerView.reset();
}

void AdsPluginScript::HandleAdLoaded(void*, const ads_sdk::EventArgs&) {
  log("HandleAdLoaded event received");
}

// Only logs. The view stays in place and no new load is started from here.
void AdsPluginScript::HandleAdFailedToLoad(void*, const ads_sdk::AdFailedToLoadArgs& a) {
  log("HandleFailedToReceiveAd event received with message: " + a.error.toString());
}

void AdsPluginScript::HandleAdOpened(void*, const ads_sdk::EventArgs&) {
  log("HandleAdOpened event received");
}

void AdsPluginScript::HandleAdClosed(void*, const ads_sdk::EventArgs&) {
  log("HandleAdClosed event received");
}

void AdsPluginScript::HandleRectangleAdLoaded(void*, const ads_sdk::EventArgs&) {
  log("HandleAdLoaded event received");
  // Logs the same words as the banner's handler; the flag belongs to the rectangle alone.
  isRectangleLoaded = true;
}

// A failed rectangle is not retried here either; another attempt takes a new request.
void AdsPluginScript::HandleRectangleAdFailedToLoad(void*, const ads_sdk::AdFailedToLoadArgs& a) {
  log("HandleFailedToReceiveAd event received with message: " + a.error.toString());
}

void AdsPluginScript::HandleRectangleAdOpened(void*, const ads_sdk::EventArgs&) {
  log("HandleAdOpened event received");
}

void AdsPluginScript::HandleRectangleAdClosed(void*, const ads_sdk::EventArgs&) {
  log("HandleAdClosed event received");
}

}  // namespace game
