/*
 * Creates banners and keeps them in a registry that the overlay source reads through
 * visibleBanners. Registration with the UI happens at static initialisation, before any banner is
 * needed. A banner enters the registry in create and leaves it through release or resetBanners, so
 * a caller that drops its pointer does not take the banner off the screen.
 */
#include "platform/ads_sdk/banner_view.h"

#include <algorithm>

#include "platform/ads_sdk/ad_overlays.h"
#include "platform/engine/log.h"

namespace ads_sdk {
namespace {

// The UI draws and hit-tests banners through this.
[[maybe_unused]] const bool kOverlayRegistered = ui::registerOverlay(bannerOverlays());

// The SDK's own references: a banner lives until it is released, whoever else drops it.
std::vector<std::shared_ptr<BannerView>>& banners() {
  static std::vector<std::shared_ptr<BannerView>> all;
  return all;
}

// One bad side replaces the whole size: 0x90 becomes 320x50, not 320x90.
AdSize checkedSize(AdSize size, const std::string& adUnitId) {
  if (size.width > 0 && size.height > 0) return size;
  engine::log("ads_sdk: banner " + adUnitId + " has size " + std::to_string(size.width) + "x" +
              std::to_string(size.height) + "; using 320x50");
  return AdSize::Banner();
}

std::shared_ptr<BannerView> keep(std::shared_ptr<BannerView> banner) {
  banners().push_back(banner);
  return banner;
}

}  // namespace

std::shared_ptr<BannerView> BannerView::create(std::string adUnitId, AdSize size,
                                               AdPosition position) {
  if (position == AdPosition::Custom) {
    engine::log("ads_sdk: banner " + adUnitId + " has a custom position but no x, y; using 0, 0");
  }
  return keep(std::make_shared<BannerView>(Token{}, std::move(adUnitId), size, position, 0, 0));
}

std::shared_ptr<BannerView> BannerView::create(std::string adUnitId, AdSize size, int x, int y) {
  return keep(
      std::make_shared<BannerView>(Token{}, std::move(adUnitId), size, AdPosition::Custom, x, y));
}

// The base takes the id by move before the members are set, so the size check reads it back
// through adUnitId(); the parameter may be empty by then.
BannerView::BannerView(Token, std::string adUnitId, AdSize size, AdPosition position, int x, int y)
    : AdBase(AdKind::Banner, std::move(adUnitId)),
      size_(checkedSize(size, this->adUnitId())),
      position_(position),
      x_(x),
      y_(y) {}

void BannerView::show() {
  hidden_ = false;
}

void BannerView::hide() {
  hidden_ = true;
}

void BannerView::release() {
  auto self = shared_from_this();  // the registry may hold the last reference
  markReleased();
  std::erase(banners(), self);
}

// A press on a banner opens no full-screen ad; it only queues the two events, opening before
// closed. If a listener releases the banner on opening, the closed event is dropped.
void BannerView::tap() {
  if (!visible()) return;
  deliver([this] {
    traceEvent("opening");
    onOpening.fire(sender(), EventArgs{});
  });
  deliver([this] {
    traceEvent("closed");
    onClosed.fire(sender(), EventArgs{});
  });
}

std::vector<std::shared_ptr<BannerView>> visibleBanners() {
  std::vector<std::shared_ptr<BannerView>> shown;
  visibleBanners(shown);
  return shown;
}

// Fills the caller's vector so its capacity can be reused. The entries are owning references in
// order of creation, and keep their banners alive until cleared.
void visibleBanners(std::vector<std::shared_ptr<BannerView>>& out) {
  out.clear();
  std::copy_if(banners().begin(), banners().end(), std::back_inserter(out),
               [](const auto& b) { return b->visible(); });
}

namespace detail {

void resetBanners() {
  // Moved out first: a banner's destructor must not run while the list is being changed.
  std::vector<std::shared_ptr<BannerView>> old = std::move(banners());
  banners().clear();
  // release() erases from the registry, which is empty by now, so this loop over the moved list is
  // not disturbed.
  for (auto& b : old) b->release();
}

}  // namespace detail
}  // namespace ads_sdk
