/*
 * Turns the state of the simulated ads into layouts that the UI can hit-test and draw. One source
 * covers the banners and the other the full-screen ad; both refill kept layout objects where they
 * can. A layout is a snapshot of one moment, so a press acts on what was laid out, and activation
 * goes back to the ad through tap or closeOverlay. Rectangles have their origin at the bottom left
 * with y upwards, which drawing has to turn over for ImGui.
 */
#include "platform/ads_sdk/ad_overlays.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "platform/ads_sdk/banner_view.h"
#include "platform/ads_sdk/overlay.h"

namespace ads_sdk {
namespace {

using ui::OverlayControl;
using ui::OverlayPart;
using ui::Rect;
using ui::rectAt;

// Gives the banner's rectangle in screen pixels. The size is in dp and is scaled, but a custom x,
// y is not: at dp 2 a 320x50 banner is 640x100, and with y = 20 on a screen 720 high its lower
// edge lies at 720 - 20 - 100 = 600.
Rect bannerRect(const BannerView& b, glm::vec2 screen, float dp) {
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

// Fills every field of the layout but its base, since the object may be a reused one that still
// holds an earlier ad's values.
void layOutAd(const OverlayState& s, glm::vec2 screen, float dp, double now, AdLayout* a) {
  a->kind = s.kind;
  a->adUnitId = s.adUnitId;
  a->screen = Rect{{0.f, 0.f}, screen};
  const float side = 36.f * dp, margin = 10.f * dp;
  a->close = rectAt({screen.x - margin - side, screen.y - margin - side}, {side, side});
  // A time before shownAt counts as no time elapsed, so the seconds left never exceed the length.
  const double elapsed = std::max(0.0, now - s.shownAt);
  a->secondsLeft = std::max(0.0, s.length - elapsed);
  a->closeCountdown = 0;
  a->progress = 0.f;
  if (s.kind == AdKind::Rewarded) {
    a->closeShown = true;  // closing early forfeits the reward
    // A video of zero length counts as finished at once, which also avoids dividing by zero.
    a->progress = s.length > 0.0 ? float(std::clamp(elapsed / s.length, 0.0, 1.0)) : 1.f;
  } else {
    a->closeShown = elapsed >= kInterstitialCloseDelay;
    // Rounded up so that it does not read 0 while the control is hidden: after 1.2 s, 1.8 s remain
    // and 2 is shown.
    a->closeCountdown = a->closeShown ? 0 : int(std::ceil(kInterstitialCloseDelay - elapsed));
  }
}

class Banners : public ui::OverlaySource {
 public:
  int layer() const override { return 10; }
  void layout(glm::vec2 screen, float dp, double,
              std::vector<std::shared_ptr<const ui::ShownOverlay>>* out) const override {
    visibleBanners(shown_);
    std::size_t k = 0;
    for (auto& b : shown_) {  // oldest first: the newest on top
      // A kept layout that no earlier frame's layout still holds is reused: banners are up in
      // every frame of the menus, and their layout costs no allocation then.
      while (k < kept_.size() && kept_[k].use_count() > 1) ++k;
      // Reached when each kept layout is still held elsewhere or already used in this pass; the
      // list grows by one instead of changing a layout somebody still reads.
      if (k == kept_.size()) kept_.push_back(std::make_shared<BannerLayout>());
      BannerLayout& l = *kept_[k];
      l.rect = bannerRect(*b, screen, dp);
      l.size = b->size();
      l.banner = b;
      out->push_back(kept_[k++]);
    }
    shown_.clear();  // a layout holds its banner weakly; so does this
    if (kept_.size() > 16) std::erase_if(kept_, [](const auto& l) { return l.use_count() > 1; });
  }

 private:
  mutable std::vector<std::shared_ptr<BannerView>> shown_;
  mutable std::vector<std::shared_ptr<BannerLayout>> kept_;
};

class FullScreenAd : public ui::OverlaySource {
 public:
  // Above the banners' layer 10, so the full-screen ad covers them.
  int layer() const override { return 20; }
  void layout(glm::vec2 screen, float dp, double now,
              std::vector<std::shared_ptr<const ui::ShownOverlay>>* out) const override {
    const OverlayState* s = shownOverlay();
    if (!s) return;
    std::shared_ptr<AdLayout> a = kept_.take();
    layOutAd(*s, screen, dp, now, a.get());
    out->push_back(std::move(a));
  }
  bool holdsKeys() const override { return shownOverlay() != nullptr; }

 private:
  mutable ui::KeptLayouts<AdLayout> kept_;
};

}  // namespace

// The close control lies inside the screen rectangle, so it is tested first. Every other point
// answers as the ad itself, which keeps presses from reaching what is underneath.
OverlayControl AdLayout::at(glm::vec2 p) const {
  if (closeShown && close.contains(p)) return {OverlayPart::CloseAd, close};
  return {OverlayPart::AdScreen, screen};
}

// Follows the same rule as at(): while the countdown runs, the close control cannot be found by
// name either.
std::optional<OverlayControl> AdLayout::find(OverlayPart part, int) const {
  if (part == OverlayPart::CloseAd && closeShown) return OverlayControl{part, close};
  if (part == OverlayPart::AdScreen) return OverlayControl{part, screen};
  return std::nullopt;
}

// A press on the rest of the ad is taken but does nothing.
void AdLayout::activate(const OverlayControl& c) const {
  if (c.part == OverlayPart::CloseAd) closeOverlay();
}

void AdLayout::draw(ImDrawList& list, ImFont* font, float height, float dp) const {
  const ui::OverlayPainter paint{list, font, height, dp};
  const bool rewarded = kind == AdKind::Rewarded;
  paint.panel(screen, rewarded ? IM_COL32(36, 18, 58, 255) : IM_COL32(16, 22, 34, 255));
  const glm::vec2 c = screen.center();
  const Rect title{{0.f, c.y}, {screen.max.x, c.y + 40.f * dp}};
  const Rect unit{{0.f, c.y - 30.f * dp}, {screen.max.x, c.y}};
  paint.text(title, 28.f, rewarded ? "Rewarded video" : "Test interstitial ad", IM_COL32_WHITE);
  paint.text(unit, 13.f, adUnitId, IM_COL32(180, 190, 210, 255));
  if (rewarded) {
    const float left = 24.f * dp, right = screen.max.x - 24.f * dp, y = 28.f * dp;
    const Rect track{{left, y}, {right, y + 8.f * dp}};
    Rect fill = track;
    // On a screen 1000 wide at dp 1 the track runs from 24 to 976; at progress 0.5 the fill ends
    // at 24 + 476 = 500.
    fill.max.x = left + (right - left) * progress;
    paint.panel(track, IM_COL32(255, 255, 255, 60), 4.f);
    paint.panel(fill, IM_COL32(255, 200, 40, 255), 4.f);
    // Rounds up to whole seconds, so 2.3 reads 3 while exactly 2 stays 2.
    const int left_s = int(secondsLeft + 0.999);
    const std::string note =
        progress >= 1.f ? "Reward earned" : "Reward in " + std::to_string(left_s) + " s";
    paint.text(Rect{{left, y + 12.f * dp}, {right, y + 34.f * dp}}, 14.f, note, IM_COL32_WHITE, 0);
  }
  if (closeShown) {
    // ImGui counts y from the top, hence the subtraction: on a screen 720 high at dp 1 the
    // control's centre at 692 is drawn at 28.
    const ImVec2 m((close.min.x + close.max.x) * 0.5f, height - (close.min.y + close.max.y) * 0.5f);
    const float rad = (close.max.x - close.min.x) * 0.5f, k = rad * 0.4f;
    list.AddCircleFilled(m, rad, IM_COL32(20, 20, 20, 200), 32);
    list.AddLine(ImVec2(m.x - k, m.y - k), ImVec2(m.x + k, m.y + k), IM_COL32_WHITE, 2.5f * dp);
    list.AddLine(ImVec2(m.x - k, m.y + k), ImVec2(m.x + k, m.y - k), IM_COL32_WHITE, 2.5f * dp);
  } else {
    paint.text(close, 13.f, "Close in " + std::to_string(closeCountdown),
               IM_COL32(220, 220, 220, 255), 2);
  }
}

OverlayControl BannerLayout::at(glm::vec2 p) const {
  if (rect.contains(p)) return {OverlayPart::Banner, rect, banner};
  return {};
}

std::optional<OverlayControl> BannerLayout::find(OverlayPart part, int) const {
  if (part == OverlayPart::Banner) return OverlayControl{part, rect, banner};
  return std::nullopt;
}

// The layout holds its banner weakly, so one that has gone since it was laid out makes the press
// do nothing.
void BannerLayout::activate(const OverlayControl& c) const {
  if (c.part != OverlayPart::Banner) return;
  if (auto b = banner.lock()) b->tap();
}

void BannerLayout::draw(ImDrawList& list, ImFont* font, float height, float dp) const {
  const ui::OverlayPainter paint{list, font, height, dp};
  paint.panel(rect, IM_COL32(250, 250, 246, 255));
  const glm::vec2 a = paint.minOf(rect), b = paint.maxOf(rect);
  list.AddRect(ImVec2(a.x, a.y), ImVec2(b.x, b.y), IM_COL32(120, 120, 120, 255), 0.f, 0, dp);
  const std::string label =
      "Test Ad  " + std::to_string(size.width) + "x" + std::to_string(size.height);
  // Text takes 0.4 of the banner's height up to 16: a height of 50 would give 20 and is held to
  // 16, a height of 30 gives 12.
  paint.text(rect, std::min(16.f, float(size.height) * 0.4f), label, IM_COL32(40, 40, 40, 255));
}

// The source is built on first call, so it is ready even when registration asks for it during
// static initialisation.
const ui::OverlaySource& bannerOverlays() {
  static const Banners source;
  return source;
}

const ui::OverlaySource& adOverlay() {
  static const FullScreenAd source;
  return source;
}

}  // namespace ads_sdk
