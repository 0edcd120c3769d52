#pragma once
// The toasts as an overlay: rounded boxes near the bottom edge, the newest lowest, fading out over
// their last moments. Drawn over everything; they never take the pointer.
#include <string>
#include <vector>

#include "platform/ui/overlay_layout.h"

namespace native_dialog {

struct ToastLayout {
  std::string text;
  float alpha = 1.f;  // fades out over its last moments
};

struct ToastsLayout : ui::ShownOverlay {
  std::vector<ToastLayout> toasts;  // oldest first
  float screenWidth = 0.f;

  ui::OverlayControl at(glm::vec2) const override { return {}; }
  std::optional<ui::OverlayControl> find(ui::OverlayPart, int) const override {
    return std::nullopt;
  }
  void draw(ImDrawList& list, ImFont* font, float screenHeight, float dp) const override;
};

const ui::OverlaySource& toastOverlay();  // registered by the toasts

}  // namespace native_dialog
