#pragma once
// DejaVu Sans in Dear ImGui's font atlas at a few pixel sizes, for everything that draws text.
// Draw at any size with ImDrawList::AddText(font, size, ...): the nearest loaded face scales.
#include <string>

struct ImFont;
struct ImFontAtlas;

namespace render {

inline constexpr const char* kUiFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Adds the faces before the atlas is built; when the font file is missing, logs a line, keeps
// ImGui's own font and returns false.
bool addUiFonts(ImFontAtlas& atlas);
void forgetUiFonts(const ImFontAtlas& atlas);  // before the atlas is destroyed

ImFont* uiFont();                 // the 40 px face of the current ImGui context, or null
ImFont* uiFont(float pixelSize);  // the loaded face best suited to drawing at that size

}  // namespace render
