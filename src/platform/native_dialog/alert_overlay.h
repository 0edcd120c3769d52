#pragma once
// The native alert dialog as an overlay: a centred panel over a dimmed screen with the icon,
// title and message, and its buttons along the bottom edge (neutral on the left, then negative,
// positive on the right). Modal: the game below gets no pointer while it is up.
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/native_dialog/alert.h"
#include "platform/ui/overlay_layout.h"

namespace native_dialog {

struct AlertButtonLayout {
  AlertButton button;
  std::string label;
  ui::Rect rect;
};

struct AlertLayout : ui::ShownOverlay {
  ui::Rect screen, panel, icon, title, message;  // `icon` is empty without an icon name
  AlertDialog dialog;
  std::vector<AlertButtonLayout> buttons;

  ui::OverlayControl at(glm::vec2 p) const override;  // a button, else the panel
  // Buttons, then the panel.
  std::optional<ui::OverlayControl> find(ui::OverlayPart part, int index) const override;
  bool modal() const override { return true; }
  void activate(const ui::OverlayControl& c) const override;  // presses the top dialog's button
  void draw(ImDrawList& list, ImFont* font, float screenHeight, float dp) const override;
};

std::shared_ptr<AlertLayout> layoutAlert(glm::vec2 screen, float dp);  // the top dialog, if any

const ui::OverlaySource& alertOverlay();  // registered by the alert dialogs

}  // namespace native_dialog
