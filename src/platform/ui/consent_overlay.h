#pragma once
// The consent dialog as an overlay: where its parts sit, what a press on them does, and how it
// is drawn. Modal while up. Rects are screen pixels, origin bottom-left.
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "platform/ui/layout.h"

struct ImDrawList;
struct ImFont;

namespace consent {
struct ConsentDialog;
}

namespace ui {

enum class OverlayPart;
struct OverlayControl;

struct ConsentToggleLayout {
  Rect row;  // the whole section; a press anywhere on it flips the toggle
  Rect title, description, toggle;
  std::string titleText, descriptionText;
  bool on = false;
};

struct ConsentLinkLayout {
  Rect rect;
  std::string address;
};

struct ConsentLayout {
  Rect screen;  // dimmed behind the panel
  Rect panel, heading, close, linksHeading, accept;
  float unit = 1.f;  // screen pixels per layout unit: density pixels, shrunk to fit the screen
  std::vector<ConsentToggleLayout> toggles;
  std::vector<ConsentLinkLayout> links;
};

ConsentLayout layoutConsent(glm::vec2 screen, float dp, const consent::ConsentDialog& dialog);
// The consent part under `p`; ConsentPanel anywhere else, as the dialog is modal.
OverlayControl consentAt(const ConsentLayout& layout, glm::vec2 p);
// The `index`-th control of `part` (toggles and links count; others have index 0).
bool findConsentControl(const ConsentLayout& layout, OverlayPart part, int index,
                        OverlayControl* out);
bool activateConsent(const OverlayControl& control);  // false when it is no consent part
void drawConsent(ImDrawList& list, ImFont* font, float screenHeight, const ConsentLayout& layout);

// Press and release the `index`-th toggle or link as a finger would; false when not on screen.
bool tapConsentControl(OverlayPart part, int index);

}  // namespace ui
