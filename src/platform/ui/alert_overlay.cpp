/*
 * Lays out, hit-tests, presses and draws the top native alert. layoutAlert places the parts in
 * pixels with a bottom-left origin and keeps the dialog in an AlertLayout, which alertAt,
 * alertControls and drawAlert then read. activateAlert needs only the OverlayPart of a hit, not
 * the layout.
 */
#include "platform/ui/alert_overlay.h"

#include <imgui.h>

#include <algorithm>

#include "platform/ui/overlay_layout.h"
#include "platform/ui/text_draw.h"

namespace ui {
namespace {

using native_dialog::AlertButton;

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

Rect rectAt(glm::vec2 min, glm::vec2 size) {
  return Rect{min, min + size};
}

}  // namespace

std::optional<AlertLayout> layoutAlert(glm::vec2 screen, float dp) {
  std::optional<native_dialog::AlertDialog> top = native_dialog::topAlert();
  if (!top) return std::nullopt;
  AlertLayout a;
  a.screen = Rect{{0.f, 0.f}, screen};
  // Each side is capped at 90% of the screen: at dp 1 a screen 300 wide gives a panel 270 wide,
  // not 320.
  const glm::vec2 size(std::min(320.f * dp, screen.x * 0.9f),
                       std::min(170.f * dp, screen.y * 0.9f));
  a.panel = rectAt((screen - size) * 0.5f, size);
  const float pad = 18.f * dp, top_y = a.panel.max.y, left = a.panel.min.x;
  const float iconSide = top->iconName.empty() ? 0.f : 28.f * dp;
  // Without an icon the title starts at the padding; with one it moves right by the icon's 28 dp
  // and a 10 dp gap.
  const float titleLeft = left + pad + (iconSide > 0.f ? iconSide + 10.f * dp : 0.f);
  a.icon =
      iconSide > 0.f ? rectAt({left + pad, top_y - pad - iconSide}, {iconSide, iconSide}) : Rect{};
  a.title =
      rectAt({titleLeft, top_y - pad - 28.f * dp}, {a.panel.max.x - pad - titleLeft, 28.f * dp});
  a.message = rectAt({left + pad, top_y - pad - 82.f * dp}, {size.x - 2.f * pad, 46.f * dp});
  // Buttons from the right edge leftwards: positive, negative, then neutral at the far left.
  const float h = 36.f * dp, gap = 8.f * dp, y = a.panel.min.y + 12.f * dp;
  // At dp 1 a 320 wide panel leaves 284 between its pads, so w is (284 - 16) / 3 = 89.3 and three
  // buttons with two gaps just fit.
  const float w = std::min(96.f * dp, (size.x - 2.f * pad - 2.f * gap) / 3.f);
  float right = a.panel.max.x - pad;
  for (std::size_t i = 0; i < top->buttons.size() && i < 3; ++i) {
    // The index is cast straight to AlertButton, so the order of the dialog's buttons must follow
    // the enum's values.
    const auto which = static_cast<AlertButton>(i);
    Rect r = which == AlertButton::Neutral ? rectAt({left + pad, y}, {w, h})
                                           : rectAt({right - w, y}, {w, h});
    right -= w + gap;
    a.buttons.push_back({which, top->buttons[i], r});
  }
  // Moved last, as the icon test and the button loop above still read *top.
  a.dialog = std::move(*top);
  return a;
}

// Buttons are tried first, so one wins over the panel behind it. A miss returns the whole screen
// as the rectangle, while alertControls reports the panel's own.
AlertHit alertAt(const AlertLayout& a, glm::vec2 p) {
  for (const AlertButtonLayout& b : a.buttons)
    if (b.rect.contains(p)) return {partOf(b.button), b.rect};
  return {OverlayPart::AlertPanel, a.screen};  // modal: nothing below gets the pointer
}

std::vector<AlertHit> alertControls(const AlertLayout& a) {
  std::vector<AlertHit> out;
  for (const AlertButtonLayout& b : a.buttons) out.push_back({partOf(b.button), b.rect});
  out.push_back({OverlayPart::AlertPanel, a.panel});
  return out;
}

// AlertPanel takes the default branch, so a press on the panel or the dimmed area presses no
// button.
void activateAlert(OverlayPart part) {
  switch (part) {
    case OverlayPart::AlertPositive:
      native_dialog::pressAlertButton(AlertButton::Positive);
      break;
    case OverlayPart::AlertNegative:
      native_dialog::pressAlertButton(AlertButton::Negative);
      break;
    case OverlayPart::AlertNeutral:
      native_dialog::pressAlertButton(AlertButton::Neutral);
      break;
    default:
      break;
  }
}

// Layout rectangles grow upwards and list coordinates downwards, so minOf takes its y from max.y:
// at height 600 a rectangle from y 100 to 150 is drawn from 450 to 500.
void drawAlert(ImDrawList& list, ImFont* font, float height, float dp, const AlertLayout& a) {
  auto minOf = [&](const Rect& r) { return ImVec2(r.min.x, height - r.max.y); };
  auto maxOf = [&](const Rect& r) { return ImVec2(r.max.x, height - r.min.y); };
  auto text = [&](const Rect& r, float sizeDp, const std::string& s, ImU32 col, int align) {
    if (ImFont* face = detail::fontFor(font, sizeDp * dp))
      detail::drawTextIn(list, *face, sizeDp * dp, s, minOf(r), maxOf(r), align, col);
  };
  list.AddRectFilled(minOf(a.screen), maxOf(a.screen), IM_COL32(0, 0, 0, 120));
  list.AddRectFilled(minOf(a.panel), maxOf(a.panel), IM_COL32(250, 250, 250, 255), 6.f * dp);
  if (!a.dialog.iconName.empty()) {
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

}  // namespace ui
