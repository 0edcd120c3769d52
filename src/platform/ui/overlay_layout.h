#pragma once
// The platform stand-ins' overlays (banners, the full-screen ad, the terms dialog, toasts): where
// they sit and what a press on them does. They are drawn over every canvas and take the pointer
// before the UI. Sizes are density pixels, 1/360 of the screen height, as on a phone held
// landscape.
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads_sdk/ad_types.h"
#include "platform/ui/alert_overlay.h"
#include "platform/ui/consent_overlay.h"
#include "platform/ui/layout.h"

namespace ads_sdk {
class BannerView;
}

namespace ui {

inline constexpr double kInterstitialCloseDelay = 3.0;  // seconds before its close control shows

enum class OverlayPart {
  None,
  AdScreen,
  CloseAd,
  Banner,
  ConsentPanel,  // the consent dialog: its panel, then its controls
  ConsentToggle,
  ConsentLink,
  ConsentAccept,
  ConsentClose,
  TermsPanel,
  TermsLink,
  PrivacyLink,
  AcceptTerms,
  AlertPanel,  // a native alert dialog: its panel, then its buttons
  AlertPositive,
  AlertNegative,
  AlertNeutral
};

struct AdLayout {
  ads_sdk::AdKind kind;
  std::string adUnitId;
  Rect screen;
  Rect close;
  bool closeShown = false;
  int closeCountdown = 0;  // whole seconds until the close control shows
  float progress = 0.f;    // of a rewarded video, 0..1
  double secondsLeft = 0.0;
};

struct TermsLayout {
  Rect screen;  // dimmed behind the panel
  Rect panel, title, body, termsLink, privacyLink, accept;
};

struct BannerLayout {
  Rect rect;
  std::shared_ptr<ads_sdk::BannerView> banner;
};

struct ToastLayout {
  std::string text;
  float alpha = 1.f;  // fades out over its last moments
};

struct OverlayLayout {
  glm::vec2 screen{0.f};
  float dp = 1.f;  // screen pixels per density pixel
  std::vector<BannerLayout> banners;
  std::optional<AdLayout> ad;
  std::optional<TermsLayout> terms;
  std::optional<ConsentLayout> consent;
  std::vector<ToastLayout> toasts;
  std::optional<AlertLayout> alert;  // topmost of all
};

struct OverlayControl {
  OverlayPart part = OverlayPart::None;
  Rect rect;
  std::weak_ptr<ads_sdk::BannerView> banner;  // the banner, for OverlayPart::Banner
  int index = 0;                              // which consent toggle or link
  bool same(const OverlayControl& o) const;
};

float densityScale(glm::vec2 screen);
// What is up this moment (`now` on the main queue's clock), laid out on `screen`.
OverlayLayout layoutOverlays(glm::vec2 screen, double now);
OverlayLayout layoutOverlays(glm::vec2 screen);  // now = the main queue's clock
// The topmost overlay part under `point`; None when the UI below gets it.
OverlayControl overlayAt(const OverlayLayout& layout, glm::vec2 point);
// The control of that part on screen now, if any (for taps by tests and the autopilot).
std::optional<OverlayControl> findOverlayControl(const OverlayLayout& layout, OverlayPart part);
bool overlayModal(const OverlayLayout& layout);       // a full-screen ad or the terms dialog is up
void activateOverlay(const OverlayControl& control);  // a completed press on it

}  // namespace ui
