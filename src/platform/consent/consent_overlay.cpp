/*
 * Lays out, draws and hit-tests the consent dialog. The overlay source takes a copy of the current
 * dialog and builds a layout of rectangles and texts from it; drawing and pointer lookup then use
 * those same rectangles, so what is seen is what can be pressed. Activating a control calls back
 * into the dialog's functions, and the change appears in the next layout. Layout coordinates have
 * y growing upward, while ImGui's grow downward.
 */
#include "platform/consent/consent_overlay.h"

#include <imgui.h>

#include <algorithm>

#include "platform/consent/consent_dialog.h"

namespace consent {
namespace {

using ui::OverlayControl;
using ui::OverlayPart;
using ui::Rect;
using ui::rectAt;

// Layout units (density pixels before any shrinking).
constexpr float kPanelW = 440.f, kPad = 16.f, kHeadingH = 28.f, kGap = 8.f;
// A section comes to 20 + 2 + 48 = 70 units, and layoutConsent steps through it in the same
// pieces.
constexpr float kTitleH = 20.f, kDescriptionH = 48.f, kSectionH = kTitleH + 2.f + kDescriptionH;
constexpr float kLinksHeadingH = 18.f, kLinkH = 18.f, kLinkGap = 4.f, kAcceptH = 40.f;
constexpr float kToggleW = 44.f, kToggleH = 24.f, kFit = 0.94f;

// Has to add up the same steps that layoutConsent takes, or the last rows would miss the panel's
// bottom padding. Two sections and three links give 16 + 28 + 8 + 2 * 78 + 18 + 3 * 22 + 16 + 40 +
// 16 = 364 units.
float panelHeight(std::size_t sections, std::size_t links) {
  return kPad + kHeadingH + kGap + float(sections) * (kSectionH + kGap) + kLinksHeadingH +
         float(links) * (kLinkH + kLinkGap) + 2.f * kGap + kAcceptH + kPad;
}

class ConsentSource : public ui::OverlaySource {
 public:
  int layer() const override { return 40; }
  void layout(glm::vec2 screen, float dp, double,
              std::vector<std::shared_ptr<const ui::ShownOverlay>>* out) const override {
    // With no dialog nothing is added, so the overlay vanishes as soon as the dialog is gone.
    if (auto d = consentDialog())
      out->push_back(std::make_shared<ConsentLayout>(layoutConsent(screen, dp, *d)));
  }
};

}  // namespace

// Works from the top down: `fromTop` moves past each row once it is placed, so the order of the
// statements is the order on screen.
ConsentLayout layoutConsent(glm::vec2 screen, float dp, const ConsentDialog& d) {
  ConsentLayout c;
  c.screen = Rect{{0.f, 0.f}, screen};
  // The unit is pixels per layout unit, the smallest of three limits. On a 400 by 800 screen with
  // dp 1 and a height of 364, the width decides: 0.94 * 400 / 440 is about 0.85, so the panel
  // fills 94% of the width.
  const float h = panelHeight(d.sections.size(), d.privacyLinks.size());
  // Shrunk as a whole, so a tall portrait screen or a long link list still fits.
  c.unit = std::min({dp, kFit * screen.x / kPanelW, kFit * screen.y / h});
  const float u = c.unit;
  const glm::vec2 size(kPanelW * u, h * u);
  c.panel = rectAt((screen - size) * 0.5f, size);
  const float left = c.panel.min.x + kPad * u, w = (kPanelW - 2.f * kPad) * u;
  float fromTop = kPad;  // units below the panel's top edge
  // Rectangles are placed by their lower corner, so the row's own height is added to the offset: a
  // 28-unit row starting 16 units down has its bottom edge 44 units below the panel's top.
  auto row = [&](float height, float x, float width) {
    return rectAt({x, c.panel.max.y - (fromTop + height) * u}, {width, height * u});
  };
  c.heading = row(kHeadingH, left, w - kHeadingH * u);
  // A square cut from the right end of the heading row, which was narrowed by the same amount.
  c.close = row(kHeadingH, left + w - kHeadingH * u, kHeadingH * u);
  fromTop += kHeadingH + kGap;
  for (const ToggleSection& s : d.sections) {
    ConsentToggleLayout t;
    t.row = row(kSectionH, left, w);
    // Stops short of the toggle by one gap, so a title box doesn't run under the switch.
    t.title = row(kTitleH, left, w - (kToggleW + kGap) * u);
    // Centred on the title line rather than the whole section; at 24 units against 20 it reaches 2
    // units past the title above and below.
    t.toggle = rectAt({left + w - kToggleW * u, t.title.center().y - kToggleH * 0.5f * u},
                      {kToggleW * u, kToggleH * u});
    fromTop += kTitleH + 2.f;
    t.description = row(kDescriptionH, left, w);
    fromTop += kDescriptionH + kGap;
    t.titleText = s.title;
    t.descriptionText = s.description;
    t.on = s.value;
    c.toggles.push_back(std::move(t));
  }
  c.linksHeading = row(kLinksHeadingH, left, w);
  fromTop += kLinksHeadingH;
  for (const std::string& a : d.privacyLinks) {
    c.links.push_back({row(kLinkH, left, w), a});
    fromTop += kLinkH + kLinkGap;
  }
  // Matches the two gaps before the accept button in panelHeight.
  fromTop += 2.f * kGap;
  const float acceptW = std::min(180.f * u, w);
  c.accept = row(kAcceptH, c.panel.center().x - acceptW * 0.5f, acceptW);
  return c;
}

// The first match wins, and the fallback answers for every other point, even outside the panel. A
// toggle responds over its whole row, text included, not just the switch. The index is the
// position in the dialog's own list, which activate passes back.
OverlayControl ConsentLayout::at(glm::vec2 p) const {
  const ConsentLayout& l = *this;
  if (l.close.contains(p)) return {OverlayPart::ConsentClose, l.close, {}};
  if (l.accept.contains(p)) return {OverlayPart::ConsentAccept, l.accept, {}};
  for (std::size_t i = 0; i < l.toggles.size(); ++i)
    if (l.toggles[i].row.contains(p))
      return {OverlayPart::ConsentToggle, l.toggles[i].row, {}, int(i)};
  for (std::size_t i = 0; i < l.links.size(); ++i)
    if (l.links[i].rect.contains(p)) return {OverlayPart::ConsentLink, l.links[i].rect, {}, int(i)};
  return {OverlayPart::ConsentPanel, l.screen, {}};  // modal: nothing below gets the pointer
}

// Looks up a control by part and index instead of by point, and gives nothing if the layout has no
// such control.
std::optional<OverlayControl> ConsentLayout::find(OverlayPart part, int index) const {
  const ConsentLayout& l = *this;
  std::optional<OverlayControl> found;
  auto pick = [&](const Rect& r) { found = OverlayControl{part, r, {}, index}; };
  // Clamped only to make the cast valid. The cases below still test `index` itself, so -1 finds
  // nothing instead of entry 0.
  const auto at = std::size_t(std::max(index, 0));
  switch (part) {
    case OverlayPart::ConsentPanel:
      if (index == 0) pick(l.heading);  // a spot of the panel with no control
      break;
    case OverlayPart::ConsentClose:
      if (index == 0) pick(l.close);
      break;
    case OverlayPart::ConsentAccept:
      if (index == 0) pick(l.accept);
      break;
    case OverlayPart::ConsentToggle:
      if (index >= 0 && at < l.toggles.size()) pick(l.toggles[at].row);
      break;
    case OverlayPart::ConsentLink:
      if (index >= 0 && at < l.links.size()) pick(l.links[at].rect);
      break;
    default:
      break;
  }
  return found;
}

// Acts on the dialog as it is now, not on this layout's copy. If the dialog has closed since, the
// calls made here log or do nothing.
void ConsentLayout::activate(const OverlayControl& c) const {
  switch (c.part) {
    case OverlayPart::ConsentToggle:
      // A negative index is raised to 0 before the cast, which would otherwise turn it into a huge
      // number.
      flipConsentToggle(std::size_t(std::max(c.index, 0)));
      break;
    case OverlayPart::ConsentLink:
      openConsentLink(std::size_t(std::max(c.index, 0)));
      break;
    case OverlayPart::ConsentAccept:
      acceptConsentDialog();
      break;
    case OverlayPart::ConsentClose:
      closeConsentDialog();
      break;
    default:
      break;
  }
}

void ConsentLayout::draw(ImDrawList& list, ImFont* font, float height, float) const {
  const ConsentLayout& l = *this;
  const float u = l.unit;
  const ui::OverlayPainter paint{list, font, height, u};
  auto fill = [&](const Rect& r, ImU32 col, float rounding) { paint.panel(r, col, rounding); };
  auto text = [&](const Rect& r, float size, const std::string& s, ImU32 col, int align) {
    paint.text(r, size, s, col, align);
  };
  const ImU32 ink = IM_COL32(30, 30, 36, 255), grey = IM_COL32(90, 90, 100, 255);
  const ImU32 link = IM_COL32(30, 110, 220, 255), green = IM_COL32(40, 170, 90, 255);

  // Painted back to front: the dimming layer over the whole screen, then the panel, then its
  // contents.
  fill(l.screen, IM_COL32(0, 0, 0, 140), 0.f);
  fill(l.panel, IM_COL32(252, 252, 252, 255), 12.f);
  text(l.heading, 20.f, "Privacy Settings", ink, 0);
  text(l.close, 20.f, "X", grey, 1);
  for (const ConsentToggleLayout& t : l.toggles) {
    text(t.title, 15.f, t.titleText, ink, 0);
    text(t.description, 12.f, t.descriptionText, grey, 0);
    const float r = t.toggle.size().y * 0.5f;
    // `r` is in pixels but the painter takes rounding in layout units, so it is divided by the
    // unit: 12 for a 24-unit switch, which makes the ends round.
    fill(t.toggle, t.on ? green : IM_COL32(190, 190, 196, 255), r / u);
    // The knob's centre stays one radius in from the end, so it travels 44 - 24 = 20 units between
    // off and on.
    const float knobX = t.on ? t.toggle.max.x - r : t.toggle.min.x + r;
    // Drawn straight into the list without the painter, so y has to be flipped here.
    list.AddCircleFilled(ImVec2(knobX, height - t.toggle.center().y), r * 0.8f, IM_COL32_WHITE, 24);
  }
  text(l.linksHeading, 13.f, "Privacy policies", ink, 0);
  for (const ConsentLinkLayout& k : l.links) text(k.rect, 12.f, k.address, link, 0);
  fill(l.accept, green, 10.f);
  text(l.accept, 17.f, "Accept", IM_COL32_WHITE, 1);
}

const ui::OverlaySource& consentOverlay() {
  // Created on first use, so the registration that runs during static initialization elsewhere
  // gets a finished object whatever the order of the files.
  static const ConsentSource source;
  return source;
}

}  // namespace consent
