#include "platform/ui/overlay_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/ads_sdk/banner_view.h"
#include "platform/ads_sdk/overlay.h"
#include "platform/consent/consent_dialog.h"
#include "platform/consent/terms_dialog.h"
#include "platform/engine/main_queue.h"
#include "platform/native_dialog/toast.h"

namespace ui {
namespace {

constexpr float kScreenHeightDp = 360.f;
constexpr double kToastFade = 0.3;

Rect rectAt(glm::vec2 min, glm::vec2 size) {
  return Rect{min, min + size};
}

Rect bannerRect(const ads_sdk::BannerView& b, glm::vec2 screen, float dp) {
  using ads_sdk::AdPosition;
  const glm::vec2 size = glm::vec2(b.size().width, b.size().height) * dp;
  const float left = 0.f, right = screen.x - size.x, midX = (screen.x - size.x) * 0.5f;
  const float bottom = 0.f, top = screen.y - size.y, midY = (screen.y - size.y) * 0.5f;
  switch (b.position()) {
    case AdPosition::Top:
      return rectAt({midX, top}, size);
    case AdPosition::Bottom:
      return rectAt({midX, bottom}, size);
    case AdPosition::TopLeft:
      return rectAt({left, top}, size);
    case AdPosition::TopRight:
      return rectAt({right, top}, size);
    case AdPosition::BottomLeft:
      return rectAt({left, bottom}, size);
    case AdPosition::BottomRight:
      return rectAt({right, bottom}, size);
    case AdPosition::Center:
      return rectAt({midX, midY}, size);
    case AdPosition::Custom:
      break;
  }
  // x, y are screen pixels of its top-left corner, from the top-left of the screen.
  return rectAt({float(b.x()), screen.y - float(b.y()) - size.y}, size);
}

AdLayout adLayout(const ads_sdk::OverlayState& s, glm::vec2 screen, float dp, double now) {
  AdLayout a;
  a.kind = s.kind;
  a.adUnitId = s.adUnitId;
  a.screen = Rect{{0.f, 0.f}, screen};
  const float side = 36.f * dp, margin = 10.f * dp;
  a.close = rectAt({screen.x - margin - side, screen.y - margin - side}, {side, side});
  const double elapsed = std::max(0.0, now - s.shownAt);
  a.secondsLeft = std::max(0.0, s.length - elapsed);
  if (s.kind == ads_sdk::AdKind::Rewarded) {
    a.closeShown = true;  // closing early forfeits the reward
    a.progress = s.length > 0.0 ? float(std::clamp(elapsed / s.length, 0.0, 1.0)) : 1.f;
  } else {
    a.closeShown = elapsed >= kInterstitialCloseDelay;
    a.closeCountdown = a.closeShown ? 0 : int(std::ceil(kInterstitialCloseDelay - elapsed));
  }
  return a;
}

TermsLayout termsLayout(glm::vec2 screen, float dp) {
  TermsLayout t;
  t.screen = Rect{{0.f, 0.f}, screen};
  const glm::vec2 size(std::min(460.f * dp, screen.x * 0.92f),
                       std::min(240.f * dp, screen.y * 0.92f));
  t.panel = rectAt((screen - size) * 0.5f, size);
  const float pad = 16.f * dp, w = size.x - 2.f * pad, top = t.panel.max.y, left = t.panel.min.x;
  // Rows from the panel's top edge down.
  auto row = [&](float fromTop, float height, float x, float width) {
    return rectAt({x, top - fromTop - height}, {width, height});
  };
  t.title = row(pad, 30.f * dp, left + pad, w);
  t.body = row(pad + 38.f * dp, 60.f * dp, left + pad, w);
  const float linkW = (w - pad) * 0.5f;
  t.termsLink = row(pad + 104.f * dp, 26.f * dp, left + pad, linkW);
  t.privacyLink = row(pad + 104.f * dp, 26.f * dp, left + pad + linkW + pad, linkW);
  const glm::vec2 accept(std::min(180.f * dp, w), 46.f * dp);
  t.accept = rectAt({t.panel.center().x - accept.x * 0.5f, t.panel.min.y + pad}, accept);
  return t;
}

}  // namespace

float densityScale(glm::vec2 screen) {
  return std::max(screen.y, 1.f) / kScreenHeightDp;
}

bool OverlayControl::same(const OverlayControl& o) const {
  if (part != o.part || index != o.index) return false;
  return part != OverlayPart::Banner ||
         (!banner.owner_before(o.banner) && !o.banner.owner_before(banner));
}

OverlayLayout layoutOverlays(glm::vec2 screen, double now) {
  OverlayLayout l;
  l.screen = screen;
  l.dp = densityScale(screen);
  for (auto& b : ads_sdk::visibleBanners()) l.banners.push_back({bannerRect(*b, screen, l.dp), b});
  if (auto s = ads_sdk::currentOverlay()) l.ad = adLayout(*s, screen, l.dp, now);
  if (consent::termsDialogVisible()) l.terms = termsLayout(screen, l.dp);
  if (auto d = consent::consentDialog()) l.consent = layoutConsent(screen, l.dp, *d);
  l.alert = layoutAlert(screen, l.dp);
  for (const auto& t : native_dialog::activeToasts())
    l.toasts.push_back({t.text, float(std::clamp(t.timeLeft / kToastFade, 0.0, 1.0))});
  return l;
}

OverlayLayout layoutOverlays(glm::vec2 screen) {
  return layoutOverlays(screen, engine::mainQueue().now());
}

OverlayControl overlayAt(const OverlayLayout& l, glm::vec2 p) {
  // Topmost first: the dialog, the full-screen ad, then banners (the newest on top).
  if (l.alert) {
    const AlertHit hit = alertAt(*l.alert, p);
    return {hit.part, hit.rect, {}};
  }
  if (l.consent) return consentAt(*l.consent, p);
  if (l.terms) {
    const TermsLayout& t = *l.terms;
    if (t.accept.contains(p)) return {OverlayPart::AcceptTerms, t.accept, {}};
    if (t.termsLink.contains(p)) return {OverlayPart::TermsLink, t.termsLink, {}};
    if (t.privacyLink.contains(p)) return {OverlayPart::PrivacyLink, t.privacyLink, {}};
    return {OverlayPart::TermsPanel, t.screen, {}};  // modal: nothing below gets the pointer
  }
  if (l.ad) {
    if (l.ad->closeShown && l.ad->close.contains(p)) return {OverlayPart::CloseAd, l.ad->close, {}};
    return {OverlayPart::AdScreen, l.ad->screen, {}};
  }
  for (auto it = l.banners.rbegin(); it != l.banners.rend(); ++it)
    if (it->rect.contains(p)) return {OverlayPart::Banner, it->rect, it->banner};
  return {};
}

std::optional<OverlayControl> findOverlayControl(const OverlayLayout& l, OverlayPart part) {
  std::optional<OverlayControl> found;
  auto offer = [&](OverlayPart p, const Rect& r, std::weak_ptr<ads_sdk::BannerView> b = {}) {
    if (p == part && !found) found = OverlayControl{p, r, std::move(b)};
  };
  if (l.alert)
    for (const AlertHit& hit : alertControls(*l.alert)) offer(hit.part, hit.rect);
  if (OverlayControl c; l.consent && !found && findConsentControl(*l.consent, part, 0, &c))
    found = c;
  if (l.terms) {
    offer(OverlayPart::AcceptTerms, l.terms->accept);
    offer(OverlayPart::TermsLink, l.terms->termsLink);
    offer(OverlayPart::PrivacyLink, l.terms->privacyLink);
    offer(OverlayPart::TermsPanel, l.terms->panel);
  }
  if (l.ad) {
    if (l.ad->closeShown) offer(OverlayPart::CloseAd, l.ad->close);
    offer(OverlayPart::AdScreen, l.ad->screen);
  }
  for (auto it = l.banners.rbegin(); it != l.banners.rend(); ++it)
    offer(OverlayPart::Banner, it->rect, it->banner);
  return found;
}

bool overlayModal(const OverlayLayout& l) {
  if (l.consent) return true;
  return l.terms.has_value() || l.ad.has_value() || l.alert.has_value();
}

void activateOverlay(const OverlayControl& c) {
  switch (c.part) {
    case OverlayPart::ConsentToggle:
    case OverlayPart::ConsentLink:
    case OverlayPart::ConsentAccept:
    case OverlayPart::ConsentClose:
      activateConsent(c);
      break;
    case OverlayPart::ConsentPanel:
      break;
    case OverlayPart::CloseAd:
      ads_sdk::closeOverlay();
      break;
    case OverlayPart::Banner:
      if (auto b = c.banner.lock()) b->tap();
      break;
    case OverlayPart::TermsLink:
      consent::openTermsLink(0);
      break;
    case OverlayPart::PrivacyLink:
      consent::openTermsLink(1);
      break;
    case OverlayPart::AcceptTerms:
      consent::acceptTerms();
      break;
    case OverlayPart::AlertPositive:
    case OverlayPart::AlertNegative:
    case OverlayPart::AlertNeutral:
      activateAlert(c.part);
      break;
    case OverlayPart::AlertPanel:
    case OverlayPart::None:
    case OverlayPart::AdScreen:
    case OverlayPart::TermsPanel:
      break;
  }
}

}  // namespace ui
