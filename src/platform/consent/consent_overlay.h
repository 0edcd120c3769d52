#pragma once
// The consent dialog as an overlay: where its parts sit, what a press on them does, and how it
// is drawn. Modal while up. Rects are screen pixels, origin bottom-left.
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "platform/ui/overlay_layout.h"

namespace consent {

struct ConsentDialog;

struct ConsentToggleLayout {
  ui::Rect row;  // the whole section; a press anywhere on it flips the toggle
  ui::Rect title, description, toggle;
  std::string titleText, descriptionText;
  bool on = false;
};

struct ConsentLinkLayout {
  ui::Rect rect;
  std::string address;
};

struct ConsentLayout : ui::ShownOverlay {
  ui::Rect screen;  // dimmed behind the panel
  ui::Rect panel, heading, close, linksHeading, accept;
  float unit = 1.f;  // screen pixels per layout unit: density pixels, shrunk to fit the screen
  std::vector<ConsentToggleLayout> toggles;
  std::vector<ConsentLinkLayout> links;

  // The consent part under `p`; ConsentPanel anywhere else, as the dialog is modal.
  ui::OverlayControl at(glm::vec2 p) const override;
  std::optional<ui::OverlayControl> find(ui::OverlayPart part, int index) const override;
  bool modal() const override { return true; }
  void activate(const ui::OverlayControl& c) const override;
  void draw(ImDrawList& list, ImFont* font, float screenHeight, float dp) const override;
};

ConsentLayout layoutConsent(glm::vec2 screen, float dp, const ConsentDialog& dialog);

const ui::OverlaySource& consentOverlay();  // registered by the consent dialog

}  // namespace consent
