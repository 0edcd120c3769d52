#pragma once
// A font atlas for a context that measures text but never draws it (headless runs): every face
// gets the glyph advances and boxes the usual build gives, but no glyph is rasterised, which is
// nearly all of that build's cost. Layout (ImGui::CalcTextSize, word wrap) comes out the same.
struct ImFontAtlas;

namespace ui {

// Builds `atlas` (faces added, not yet built) that way; false, with the atlas left unbuilt, when
// a face's data is not a font.
bool buildMetricsOnly(ImFontAtlas& atlas);

}  // namespace ui
