#pragma once
// The terms-of-service dialog as an overlay: a centred panel with its two links and Accept over a
// dimmed screen. Modal, and the key bindings stand still while it is up.
#include "platform/ui/overlay_layout.h"

namespace consent {

struct TermsLayout : ui::ShownOverlay {
  ui::Rect screen;  // dimmed behind the panel
  ui::Rect panel, title, body, termsLink, privacyLink, accept;

  ui::OverlayControl at(glm::vec2 p) const override;
  std::optional<ui::OverlayControl> find(ui::OverlayPart part, int index) const override;
  bool modal() const override { return true; }
  void activate(const ui::OverlayControl& c) const override;
  void draw(ImDrawList& list, ImFont* font, float screenHeight, float dp) const override;
};

const ui::OverlaySource& termsOverlay();  // registered by the terms dialog

}  // namespace consent
