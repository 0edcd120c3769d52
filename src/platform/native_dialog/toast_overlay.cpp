/*
 * Turns the toasts still showing into a layout, then paints that as a stack of boxes centred
 * across the screen. The source copies each text and makes its remaining time an opacity, so
 * drawing needs only the layout and never goes back to the toast list. With no toasts, no layout
 * is added.
 */
#include "platform/native_dialog/toast_overlay.h"

#include <imgui.h>

#include <algorithm>

#include "platform/native_dialog/toast.h"
#include "platform/ui/text_draw.h"

namespace native_dialog {
namespace {

constexpr double kToastFade = 0.3;

class ToastSource : public ui::OverlaySource {
 public:
  int layer() const override { return 60; }
  void layout(glm::vec2 screen, float, double,
              std::vector<std::shared_ptr<const ui::ShownOverlay>>* out) const override {
    activeToasts(active_);
    if (active_.empty()) return;
    std::shared_ptr<ToastsLayout> l = kept_.take();
    l->toasts.resize(active_.size());
    for (std::size_t i = 0; i < active_.size(); ++i) {
      l->toasts[i].text = active_[i].text;
      // Full until 0.3 s remain, then linear: 0.15 s left gives 0.5.
      l->toasts[i].alpha = float(std::clamp(active_[i].timeLeft / kToastFade, 0.0, 1.0));
    }
    l->screenWidth = screen.x;
    out->push_back(std::move(l));
  }

 private:
  mutable std::vector<Toast> active_;
  mutable ui::KeptLayouts<ToastsLayout> kept_;
};

}  // namespace

void ToastsLayout::draw(ImDrawList& list, ImFont* font, float height, float dp) const {
  namespace detail = ui::detail;
  const ui::OverlayPainter paint{list, font, height, dp};
  const float size = 15.f * dp, padX = 14.f * dp, padY = 8.f * dp;
  ImFont* face = detail::fontFor(font, size);
  if (!face) return;
  const float maxW = screenWidth * 0.8f - 2.f * padX;
  float bottom = 56.f * dp;  // the newest sits lowest
  // The list is oldest first, so walking it backwards puts the newest at the bottom.
  for (auto it = toasts.rbegin(); it != toasts.rend(); ++it) {
    const auto lines = detail::breakLines(*face, size, it->text, maxW);
    float w = 0.f;
    for (const auto& l : lines) w = std::max(w, l.width);
    const glm::vec2 box(w + 2.f * padX, size * float(lines.size()) + 2.f * padY);
    const ui::Rect r{{(screenWidth - box.x) * 0.5f, bottom},
                     {(screenWidth + box.x) * 0.5f, bottom + box.y}};
    const int a = int(255.f * it->alpha);
    // Multiplied before dividing, since 230 / 255 alone is 0 in integers: at half fade a is 127
    // and the panel gets 114.
    paint.panel(r, IM_COL32(34, 34, 34, a * 230 / 255), box.y * 0.5f / dp);
    const glm::vec2 lo = paint.minOf(r), hi = paint.maxOf(r);
    detail::drawTextIn(list, *face, size, it->text, ImVec2(lo.x, lo.y), ImVec2(hi.x, hi.y), 1,
                       IM_COL32(255, 255, 255, a));
    // At dp 1 a one-line box is 31 high, so the next starts at 56 + 31 + 8 = 95.
    bottom += box.y + 8.f * dp;
  }
}

const ui::OverlaySource& toastOverlay() {
  // Built on the first call, so registration during another file's static initialization finds it
  // ready.
  static const ToastSource source;
  return source;
}

}  // namespace native_dialog
