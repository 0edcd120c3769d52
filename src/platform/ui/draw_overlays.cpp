#include <imgui.h>

#include <algorithm>
#include <string>

#include "platform/ads_sdk/banner_view.h"
#include "platform/ui/draw_geometry.h"
#include "platform/ui/draw_ui.h"
#include "platform/ui/overlay_layout.h"
#include "platform/ui/text_draw.h"

namespace ui {
namespace {

struct OverlayPass {
  ImDrawList& list;
  ImFont* font;
  float height;
  float dp;

  ImVec2 minOf(const Rect& r) const { return ImVec2(r.min.x, height - r.max.y); }
  ImVec2 maxOf(const Rect& r) const { return ImVec2(r.max.x, height - r.min.y); }
  void panel(const Rect& r, ImU32 col, float roundingDp = 0.f) {
    list.AddRectFilled(minOf(r), maxOf(r), col, roundingDp * dp);
  }
  void text(const Rect& r, float sizeDp, const std::string& s, ImU32 col, int align = 1) {
    if (ImFont* face = detail::fontFor(font, sizeDp * dp))
      detail::drawTextIn(list, *face, sizeDp * dp, s, minOf(r), maxOf(r), align, col);
  }

  void banner(const BannerLayout& b) {
    panel(b.rect, IM_COL32(250, 250, 246, 255));
    list.AddRect(minOf(b.rect), maxOf(b.rect), IM_COL32(120, 120, 120, 255), 0.f, 0, dp);
    const auto size = b.banner->size();
    const std::string label =
        "Test Ad  " + std::to_string(size.width) + "x" + std::to_string(size.height);
    text(b.rect, std::min(16.f, float(size.height) * 0.4f), label, IM_COL32(40, 40, 40, 255));
  }

  void closeControl(const Rect& r) {
    const ImVec2 c((r.min.x + r.max.x) * 0.5f, height - (r.min.y + r.max.y) * 0.5f);
    const float rad = (r.max.x - r.min.x) * 0.5f, k = rad * 0.4f;
    list.AddCircleFilled(c, rad, IM_COL32(20, 20, 20, 200), 32);
    list.AddLine(ImVec2(c.x - k, c.y - k), ImVec2(c.x + k, c.y + k), IM_COL32_WHITE, 2.5f * dp);
    list.AddLine(ImVec2(c.x - k, c.y + k), ImVec2(c.x + k, c.y - k), IM_COL32_WHITE, 2.5f * dp);
  }

  void ad(const AdLayout& a) {
    const bool rewarded = a.kind == ads_sdk::AdKind::Rewarded;
    panel(a.screen, rewarded ? IM_COL32(36, 18, 58, 255) : IM_COL32(16, 22, 34, 255));
    const glm::vec2 c = a.screen.center();
    const Rect title{{0.f, c.y}, {a.screen.max.x, c.y + 40.f * dp}};
    const Rect unit{{0.f, c.y - 30.f * dp}, {a.screen.max.x, c.y}};
    text(title, 28.f, rewarded ? "Rewarded video" : "Test interstitial ad", IM_COL32_WHITE);
    text(unit, 13.f, a.adUnitId, IM_COL32(180, 190, 210, 255));
    if (rewarded) {
      const float left = 24.f * dp, right = a.screen.max.x - 24.f * dp, y = 28.f * dp;
      const Rect track{{left, y}, {right, y + 8.f * dp}};
      Rect fill = track;
      fill.max.x = left + (right - left) * a.progress;
      panel(track, IM_COL32(255, 255, 255, 60), 4.f);
      panel(fill, IM_COL32(255, 200, 40, 255), 4.f);
      const int left_s = int(a.secondsLeft + 0.999);
      const std::string note =
          a.progress >= 1.f ? "Reward earned" : "Reward in " + std::to_string(left_s) + " s";
      text(Rect{{left, y + 12.f * dp}, {right, y + 34.f * dp}}, 14.f, note, IM_COL32_WHITE, 0);
    }
    if (a.closeShown)
      closeControl(a.close);
    else
      text(a.close, 13.f, "Close in " + std::to_string(a.closeCountdown),
           IM_COL32(220, 220, 220, 255), 2);
  }

  void terms(const TermsLayout& t) {
    panel(t.screen, IM_COL32(0, 0, 0, 140));
    panel(t.panel, IM_COL32(252, 252, 252, 255), 12.f);
    text(t.title, 22.f, "Terms of Service", IM_COL32(30, 30, 36, 255));
    text(
        t.body, 15.f,
        "Please read our Terms of Service and Privacy Policy. By tapping Accept you agree to them.",
        IM_COL32(70, 70, 80, 255));
    const ImU32 link = IM_COL32(30, 110, 220, 255);
    text(t.termsLink, 15.f, "Terms of Service", link);
    text(t.privacyLink, 15.f, "Privacy Policy", link);
    panel(t.accept, IM_COL32(40, 170, 90, 255), 10.f);
    text(t.accept, 18.f, "Accept", IM_COL32_WHITE);
  }

  void toasts(const std::vector<ToastLayout>& all, float screenW) {
    const float size = 15.f * dp, padX = 14.f * dp, padY = 8.f * dp;
    ImFont* face = detail::fontFor(font, size);
    if (!face) return;
    const float maxW = screenW * 0.8f - 2.f * padX;
    float bottom = 56.f * dp;  // the newest sits lowest
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
      const auto lines = detail::breakLines(*face, size, it->text, maxW);
      float w = 0.f;
      for (const auto& l : lines) w = std::max(w, l.width);
      const glm::vec2 box(w + 2.f * padX, size * float(lines.size()) + 2.f * padY);
      const Rect r{{(screenW - box.x) * 0.5f, bottom}, {(screenW + box.x) * 0.5f, bottom + box.y}};
      const int a = int(255.f * it->alpha);
      panel(r, IM_COL32(34, 34, 34, a * 230 / 255), box.y * 0.5f / dp);
      detail::drawTextIn(list, *face, size, it->text, minOf(r), maxOf(r), 1,
                         IM_COL32(255, 255, 255, a));
      bottom += box.y + 8.f * dp;
    }
  }
};

}  // namespace

void drawOverlays(ImDrawList& list, int width, int height, ImFont* font) {
  const OverlayLayout l = layoutOverlays(glm::vec2(width, height));
  OverlayPass pass{list, font, float(height), l.dp};
  for (const BannerLayout& b : l.banners) pass.banner(b);
  if (l.ad) pass.ad(*l.ad);
  if (l.terms) pass.terms(*l.terms);
  if (l.consent) drawConsent(list, font, float(height), *l.consent);
  if (l.alert) drawAlert(list, font, float(height), l.dp, *l.alert);
  pass.toasts(l.toasts, float(width));
}

}  // namespace ui
