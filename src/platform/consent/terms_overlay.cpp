/*
 * Lays out, draws and answers presses for a modal terms panel. While the dialog is visible, the
 * source's layout fills a set of rectangles and hands it out as a shared snapshot; at() and find()
 * turn a point or a part into a control, activate() passes it on to the dialog's functions, and
 * draw() paints the same rectangles. Whether the dialog is up is asked of terms_dialog at each
 * layout, so accepting shows here at the next one.
 */
#include "platform/consent/terms_overlay.h"

#include <imgui.h>

#include <algorithm>

#include "platform/consent/terms_dialog.h"

namespace consent {
namespace {

using ui::OverlayControl;
using ui::OverlayPart;
using ui::rectAt;

// y grows upward, so rows are measured down from the panel's max.y. With dp 1 on a 1000 by 800
// screen the panel is 460 by 240 at (270, 280); its top is 520, so the title spans y 474 to 504.
void layOutTerms(glm::vec2 screen, float dp, TermsLayout* t) {
  t->screen = ui::Rect{{0.f, 0.f}, screen};
  // A small screen wins over the wished size: 400 wide at dp 1 gives a panel of 368, not 460.
  const glm::vec2 size(std::min(460.f * dp, screen.x * 0.92f),
                       std::min(240.f * dp, screen.y * 0.92f));
  t->panel = rectAt((screen - size) * 0.5f, size);
  const float pad = 16.f * dp, w = size.x - 2.f * pad, top = t->panel.max.y;
  const float left = t->panel.min.x;
  // Rows from the panel's top edge down.
  auto row = [&](float fromTop, float height, float x, float width) {
    return rectAt({x, top - fromTop - height}, {width, height});
  };
  t->title = row(pad, 30.f * dp, left + pad, w);
  t->body = row(pad + 38.f * dp, 60.f * dp, left + pad, w);
  // Two links and one pad between them fill the row: a width of 428 gives 206 each, as 206 + 16 +
  // 206 = 428.
  const float linkW = (w - pad) * 0.5f;
  t->termsLink = row(pad + 104.f * dp, 26.f * dp, left + pad, linkW);
  t->privacyLink = row(pad + 104.f * dp, 26.f * dp, left + pad + linkW + pad, linkW);
  const glm::vec2 accept(std::min(180.f * dp, w), 46.f * dp);
  t->accept = rectAt({t->panel.center().x - accept.x * 0.5f, t->panel.min.y + pad}, accept);
}

class TermsSource : public ui::OverlaySource {
 public:
  int layer() const override { return 30; }
  void layout(glm::vec2 screen, float dp, double,
              std::vector<std::shared_ptr<const ui::ShownOverlay>>* out) const override {
    if (!termsDialogVisible()) return;
    std::shared_ptr<TermsLayout> t = kept_.take();
    layOutTerms(screen, dp, t.get());
    out->push_back(std::move(t));
  }
  bool holdsKeys() const override { return termsDialogVisible(); }

 private:
  mutable ui::KeptLayouts<TermsLayout> kept_;
};

}  // namespace

OverlayControl TermsLayout::at(glm::vec2 p) const {
  if (accept.contains(p)) return {OverlayPart::AcceptTerms, accept};
  if (termsLink.contains(p)) return {OverlayPart::TermsLink, termsLink};
  if (privacyLink.contains(p)) return {OverlayPart::PrivacyLink, privacyLink};
  return {OverlayPart::TermsPanel, screen};  // modal: nothing below gets the pointer
}

std::optional<OverlayControl> TermsLayout::find(OverlayPart part, int) const {
  switch (part) {
    case OverlayPart::AcceptTerms:
      return OverlayControl{part, accept};
    case OverlayPart::TermsLink:
      return OverlayControl{part, termsLink};
    case OverlayPart::PrivacyLink:
      return OverlayControl{part, privacyLink};
    case OverlayPart::TermsPanel:
      // Gives the panel itself, whereas at() reports the whole screen for this part.
      return OverlayControl{part, panel};
    default:
      return std::nullopt;
  }
}

void TermsLayout::activate(const OverlayControl& c) const {
  switch (c.part) {
    case OverlayPart::TermsLink:
      openTermsLink(0);
      break;
    case OverlayPart::PrivacyLink:
      openTermsLink(1);
      break;
    case OverlayPart::AcceptTerms:
      acceptTerms();
      break;
    // A press on the panel or the dimmed screen does nothing, so the dialog stays up until Accept.
    default:
      break;
  }
}

void TermsLayout::draw(ImDrawList& list, ImFont* font, float height, float dp) const {
  const ui::OverlayPainter paint{list, font, height, dp};
  // Later calls paint over earlier ones: the dimming comes first, then the panel, then what lies
  // on it.
  paint.panel(screen, IM_COL32(0, 0, 0, 140));
  paint.panel(panel, IM_COL32(252, 252, 252, 255), 12.f);
  paint.text(title, 22.f, "Terms of Service", IM_COL32(30, 30, 36, 255));
  paint.text(
      body, 15.f,
      "Please read our Terms of Service and Privacy Policy. By tapping Accept you agree to them.",
      IM_COL32(70, 70, 80, 255));
  const ImU32 link = IM_COL32(30, 110, 220, 255);
  paint.text(termsLink, 15.f, "Terms of Service", link);
  paint.text(privacyLink, 15.f, "Privacy Policy", link);
  paint.panel(accept, IM_COL32(40, 170, 90, 255), 10.f);
  paint.text(accept, 18.f, "Accept", IM_COL32_WHITE);
}

const ui::OverlaySource& termsOverlay() {
  static const TermsSource source;
  return source;
}

}  // namespace consent
