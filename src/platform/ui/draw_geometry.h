#pragma once
// Reshaping what was just added to a draw list: cutting it to a fill region and mapping it
// through an element's rotation and scale. Shapes are drawn upright first, then reshaped, so
// every primitive (text included) fills and turns the same way. Internal to the UI passes.
#include <imgui.h>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/ui/affine.h"

namespace ui::detail {

struct DrawMark {
  int vtx = 0;
  int idx = 0;
  int cmds = 0;
};
DrawMark mark(const ImDrawList& list);

ImU32 toColor(glm::vec4 rgba);
inline ImVec2 toList(glm::vec2 p, float screenHeight) {
  return ImVec2(p.x, screenHeight - p.y);
}

// Keeps the part of the shapes added since `from` that lies in the fill of a rectangle
// (list coordinates): method 1 horizontal from the left, 2 vertical from the bottom, 3 radial
// clockwise from the top. `amount` is 0..1.
void cutToFill(ImDrawList& list, const DrawMark& from, int method, float amount, ImVec2 min,
               ImVec2 max);
// Moves the vertices added since `from` through `toScreen` (screen coordinates, origin
// bottom-left, on a screen `screenHeight` pixels high).
void mapShapes(ImDrawList& list, const DrawMark& from, const Affine2& toScreen, float screenHeight);

}  // namespace ui::detail
