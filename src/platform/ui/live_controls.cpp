/*
 * Lists what a press could reach now by probing points instead of reasoning about overlap. Overlay
 * controls come first, each tested at its centre; then each UI element that carries a control is
 * tried at up to five points through the same hit test a real press uses. Both paths ask overlayAt
 * what lies on top, so the result holds only for the moment of the call.
 */
#include "platform/ui/live_controls.h"

#include "platform/engine/engine.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/ui_list.h"
#include "platform/ui/widgets.h"

namespace ui {
namespace {

bool leadsAnywhere(const engine::Event& e) {
  return !e.bindings().empty() || e.listenerCount() > 0;
}

// An enabled button with nothing attached to its click does not count, but a slider needs only to
// be interactable, since dragging it already changes something.
bool doesSomething(const Controls& c) {
  if (c.button && c.button->interactable && leadsAnywhere(c.button->onClick)) return true;
  if (c.trigger && c.trigger->hasReceivers()) return true;
  return c.slider && c.slider->interactable;
}

// The centre first, then a point in each quarter: a control half covered can still be pressed.
constexpr glm::vec2 kProbes[] = {
    {0.5f, 0.5f}, {0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};

constexpr OverlayPart kOverlayControls[] = {
    OverlayPart::AlertPositive, OverlayPart::AlertNegative, OverlayPart::AlertNeutral,
    OverlayPart::ConsentToggle, OverlayPart::ConsentAccept, OverlayPart::ConsentClose,
    OverlayPart::AcceptTerms,   OverlayPart::CloseAd,       OverlayPart::Banner};
constexpr OverlayPart kOverlayLinks[] = {OverlayPart::ConsentLink, OverlayPart::TermsLink,
                                         OverlayPart::PrivacyLink};

}  // namespace

std::vector<LiveControl> liveControls(const engine::Engine& engine, glm::vec2 screen, bool links) {
  std::vector<LiveControl> out;
  liveControls(engine, screen, links, out);
  return out;
}

void liveControls(const engine::Engine& engine, glm::vec2 screen, bool links,
                  std::vector<LiveControl>& out) {
  out.clear();
  const OverlayLayout overlays = layoutOverlays(screen);
  auto addOverlay = [&](OverlayPart part) {
    const std::optional<OverlayControl> c = findOverlayControl(overlays, part);
    if (!c) return;
    const glm::vec2 p = c->rect.center();
    // If another part answers at the centre, the control is left out; no other point is tried.
    if (overlayAt(overlays, p).part == part) out.push_back({nullptr, part, p, false});
  };
  for (OverlayPart part : kOverlayControls) addOverlay(part);
  if (links)
    for (OverlayPart part : kOverlayLinks) addOverlay(part);

  static std::vector<UiElement> ui;  // kept: nothing here calls back into the game
  collectUi(engine, screen, ui);
  for (const UiElement& e : ui) {
    if (!e.button && !e.trigger && !e.slider) continue;
    for (glm::vec2 probe : kProbes) {
      // With min (100, 40) and size (80, 20), the probe (0.25, 0.25) is (120, 45) before toScreen
      // moves it to where the element is shown.
      const glm::vec2 p = e.toScreen.apply(e.rect.min + probe * e.rect.size());
      if (overlayAt(overlays, p).part != OverlayPart::None) continue;
      const UiHit hit = hitTest(ui, p);
      // The press must end at this very object: a hit on its icon still counts, because controls
      // are looked up through the parents.
      if (hit.controls.receiver != e.object || !doesSomething(hit.controls)) continue;
      out.push_back({e.object, OverlayPart::None, p, hit.controls.trigger || hit.controls.slider});
      // The first point that works is enough, so an element is listed at most once.
      break;
    }
  }
}

}  // namespace ui
