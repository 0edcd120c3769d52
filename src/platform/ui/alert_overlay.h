#pragma once
// The native alert dialog as an overlay: a centred panel over a dimmed screen with the icon,
// title and message, and its buttons along the bottom edge (neutral on the left, then negative,
// positive on the right). Modal: the game below gets no pointer while it is up.
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/native_dialog/alert.h"
#include "platform/ui/layout.h"

struct ImDrawList;
struct ImFont;

namespace ui {

enum class OverlayPart;  // overlay_layout.h

struct AlertButtonLayout {
  native_dialog::AlertButton button;
  std::string label;
  Rect rect;
};

struct AlertLayout {
  Rect screen, panel, icon, title, message;  // `icon` is empty without an icon name
  native_dialog::AlertDialog dialog;
  std::vector<AlertButtonLayout> buttons;
};

struct AlertHit {
  OverlayPart part;
  Rect rect;
};

std::optional<AlertLayout> layoutAlert(glm::vec2 screen, float dp);  // the top dialog, if any
AlertHit alertAt(const AlertLayout& layout, glm::vec2 point);        // a button, else the panel
std::vector<AlertHit> alertControls(const AlertLayout& layout);      // buttons, then the panel
void activateAlert(OverlayPart part);  // presses the top dialog's button of that part
void drawAlert(ImDrawList& list, ImFont* font, float screenHeight, float dp,
               const AlertLayout& layout);

}  // namespace ui
