/*
 * Lays out the overlays for the given screen size on each call and draws them in `shown` order.
 */
#include <imgui.h>

#include "platform/ui/draw_ui.h"
#include "platform/ui/overlay_layout.h"

namespace ui {

void drawOverlays(ImDrawList& list, int width, int height, ImFont* font) {
  const OverlayLayout l = layoutOverlays(glm::vec2(width, height));
  for (const auto& shown : l.shown) shown->draw(list, font, float(height), l.dp);
}

}  // namespace ui
