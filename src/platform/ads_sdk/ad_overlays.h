#pragma once
// The ads on screen as overlays: banners and the medium rectangle where their position puts them,
// and the full-screen interstitial or rewarded video over them, modal, with its close control.
#include <memory>
#include <string>

#include "platform/ads_sdk/ad_types.h"
#include "platform/ads_sdk/banner_view.h"
#include "platform/ui/overlay_layout.h"

namespace ads_sdk {

inline constexpr double kInterstitialCloseDelay = 3.0;  // seconds before its close control shows

struct AdLayout : ui::ShownOverlay {
  AdKind kind = AdKind::Interstitial;
  std::string adUnitId;
  ui::Rect screen;
  ui::Rect close;
  bool closeShown = false;
  int closeCountdown = 0;  // whole seconds until the close control shows
  float progress = 0.f;    // of a rewarded video, 0..1
  double secondsLeft = 0.0;

  ui::OverlayControl at(glm::vec2 p) const override;
  std::optional<ui::OverlayControl> find(ui::OverlayPart part, int index) const override;
  bool modal() const override { return true; }
  void activate(const ui::OverlayControl& c) const override;
  void draw(ImDrawList& list, ImFont* font, float screenHeight, float dp) const override;
};

struct BannerLayout : ui::ShownOverlay {
  ui::Rect rect;
  AdSize size;
  std::weak_ptr<BannerView> banner;  // not kept alive by a layout

  ui::OverlayControl at(glm::vec2 p) const override;
  std::optional<ui::OverlayControl> find(ui::OverlayPart part, int index) const override;
  void activate(const ui::OverlayControl& c) const override;
  void draw(ImDrawList& list, ImFont* font, float screenHeight, float dp) const override;
};

const ui::OverlaySource& bannerOverlays();  // registered by the banner views
const ui::OverlaySource& adOverlay();       // registered by the full-screen ad

}  // namespace ads_sdk
