#pragma once
// Text in a rectangle: broken into lines at the rectangle's width (and at '\n'), each line aligned
// left, centre or right, the block centred vertically. Internal to the UI passes.
#include <imgui.h>

#include <string_view>
#include <vector>

namespace ui::detail {

struct TextLine {
  const char* begin;
  const char* end;
  float width;
};

// Lines of `text` (which must outlive them) at `size` pixels, broken at `wrapWidth` (0: never).
std::vector<TextLine> breakLines(ImFont& font, float size, std::string_view text, float wrapWidth);
void breakLines(ImFont& font, float size, std::string_view text, float wrapWidth,
                std::vector<TextLine>& out);  // the same into a kept list
void drawTextIn(ImDrawList& list, ImFont& font, float size, std::string_view text, ImVec2 min,
                ImVec2 max, int alignment, ImU32 color);
// The face to draw `size` pixels with: the one given, else the best loaded DejaVu face of the
// current ImGui context, else its own font, else none.
ImFont* fontFor(ImFont* given, float size);

}  // namespace ui::detail
