/*
 * Takes a snapshot of the top alert as rectangles, then draws, hit-tests and presses from that
 * snapshot. The overlay source asks for one on each layout call and hands it out only while a
 * dialog is up. The snapshot holds its own copy of the dialog, so later changes to the alerts
 * don't alter it, but a press goes to whichever dialog is on top at that moment. Rectangles have y
 * growing upwards.
 */
#include "platform/native_dialog/alert_overlay.h"

#include <imgui.h>

#include <algorithm>

namespace native_dialog {
namespace {

using ui::OverlayControl;
using ui::OverlayPart;
using ui::Rect;
using ui::rectAt;

// A value outside the three buttons maps to the panel, a part that activate ignores.
OverlayPart partOf(AlertButton b) {
  switch (b) {
    case AlertButton::Positive:
      return OverlayPart::AlertPositive;
    case AlertButton::Negative:
      return OverlayPart::AlertNegative;
    case AlertButton::Neutral:
      return OverlayPart::AlertNeutral;
  }
  return OverlayPart::AlertPanel;
}

class AlertSource : public ui::OverlaySource {
 public:
  // Below the toasts' 60, so a toast stays visible over a dialog.
  int layer() const override { return 50; }
  void layout(glm::vec2 screen, float dp, double,
              std::vector<std::shared_ptr<const ui::ShownOverlay>>* out) const override {
    if (auto a = layoutAlert(screen, dp)) out->push_back(std::move(a));
  }
};

}  // namespace

std::shared_ptr<AlertLayout> layoutAlert(glm::vec2 screen, float dp) {
  // Read once and used throughout, so title, icon and labels belong to one dialog even if another
  // thread opens or closes one meanwhile.
  std::optional<AlertDialog> top = topAlert();
  if (!top) return nullptr;
  auto layout = std::make_shared<AlertLayout>();
  AlertLayout& a = *layout;
  a.screen = Rect{{0.f, 0.f}, screen};
  // At dp 2 on a screen 600 wide, 320 * 2 = 640 exceeds 90 % of the width, so the panel is 540
  // wide.
  const glm::vec2 size(std::min(320.f * dp, screen.x * 0.9f),
                       std::min(170.f * dp, screen.y * 0.9f));
  a.panel = rectAt((screen - size) * 0.5f, size);
  const float pad = 18.f * dp, top_y = a.panel.max.y, left = a.panel.min.x;
  const float iconSide = top->iconName.empty() ? 0.f : 28.f * dp;
  // At dp 1 the title starts 18 from the panel's left edge, or 18 + 28 + 10 = 56 with an icon.
  const float titleLeft = left + pad + (iconSide > 0.f ? iconSide + 10.f * dp : 0.f);
  a.icon =
      iconSide > 0.f ? rectAt({left + pad, top_y - pad - iconSide}, {iconSide, iconSide}) : Rect{};
  a.title =
      rectAt({titleLeft, top_y - pad - 28.f * dp}, {a.panel.max.x - pad - titleLeft, 28.f * dp});
  // Its bottom is 82 dp below the padding and it is 46 dp tall, so its top lies 8 dp under the 28
  // dp title.
  a.message = rectAt({left + pad, top_y - pad - 82.f * dp}, {size.x - 2.f * pad, 46.f * dp});
  // Buttons from the right edge leftwards: positive, negative, then neutral at the far left.
  const float h = 36.f * dp, gap = 8.f * dp, y = a.panel.min.y + 12.f * dp;
  // A third of the room is the limit, so three buttons never overlap: a full 320 dp panel gives
  // (320 - 36 - 16) / 3, about 89 dp, not 96.
  const float w = std::min(96.f * dp, (size.x - 2.f * pad - 2.f * gap) / 3.f);
  float right = a.panel.max.x - pad;
  // The index doubles as the enum value, so the texts must stay in the enum's order; the bound of
  // 3 keeps the cast in range.
  for (std::size_t i = 0; i < top->buttons.size() && i < 3; ++i) {
    const auto which = static_cast<AlertButton>(i);
    Rect r = which == AlertButton::Neutral ? rectAt({left + pad, y}, {w, h})
                                           : rectAt({right - w, y}, {w, h});
    right -= w + gap;
    a.buttons.push_back({which, top->buttons[i], r});
  }
  // Moved last, because the steps above still read the icon name and button texts from it.
  a.dialog = std::move(*top);
  return layout;
}

// A miss returns the whole screen as the panel's area, while find gives the panel's own rectangle.
OverlayControl AlertLayout::at(glm::vec2 p) const {
  for (const AlertButtonLayout& b : buttons)
    if (b.rect.contains(p)) return {partOf(b.button), b.rect};
  return {OverlayPart::AlertPanel, screen};  // modal: nothing below gets the pointer
}

std::optional<OverlayControl> AlertLayout::find(OverlayPart part, int) const {
  for (const AlertButtonLayout& b : buttons)
    if (partOf(b.button) == part) return OverlayControl{part, b.rect};
  if (part == OverlayPart::AlertPanel) return OverlayControl{part, panel};
  return std::nullopt;
}

// A press on the panel or the dimmed screen lands in the default case and leaves the dialog open.
void AlertLayout::activate(const OverlayControl& c) const {
  switch (c.part) {
    case OverlayPart::AlertPositive:
      pressAlertButton(AlertButton::Positive);
      break;
    case OverlayPart::AlertNegative:
      pressAlertButton(AlertButton::Negative);
      break;
    case OverlayPart::AlertNeutral:
      pressAlertButton(AlertButton::Neutral);
      break;
    default:
      break;
  }
}

// Painted back to front: the dimming, the panel, then icon and texts over it.
void AlertLayout::draw(ImDrawList& list, ImFont* font, float height, float dp) const {
  const AlertLayout& a = *this;
  const ui::OverlayPainter paint{list, font, height, dp};
  auto text = [&](const Rect& r, float sizeDp, const std::string& s, ImU32 col, int align) {
    paint.text(r, sizeDp, s, col, align);
  };
  paint.panel(a.screen, IM_COL32(0, 0, 0, 120));
  paint.panel(a.panel, IM_COL32(250, 250, 250, 255), 6.f);
  if (!a.dialog.iconName.empty()) {
    // ImGui's y grows downwards, so the centre is flipped here by hand; the painter is given the
    // height and takes unflipped rectangles.
    const ImVec2 c((a.icon.min.x + a.icon.max.x) * 0.5f,
                   height - (a.icon.min.y + a.icon.max.y) * 0.5f);
    const float r = (a.icon.max.x - a.icon.min.x) * 0.5f;
    list.AddCircleFilled(c, r, IM_COL32(30, 136, 229, 255), 24);
    text(a.icon, 18.f, "i", IM_COL32_WHITE, 1);
  }
  text(a.title, 18.f, a.dialog.title, IM_COL32(25, 25, 30, 255), 0);
  text(a.message, 15.f, a.dialog.message, IM_COL32(80, 80, 90, 255), 0);
  for (const AlertButtonLayout& b : a.buttons)
    text(b.rect, 15.f, b.label, IM_COL32(0, 121, 107, 255), 1);
}

const ui::OverlaySource& alertOverlay() {
  static const AlertSource source;
  return source;
}

}  // namespace native_dialog
