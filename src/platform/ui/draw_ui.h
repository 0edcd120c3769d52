#pragma once
// The UI's two draw passes into an ImGui draw list. `font` null: the DejaVu face that suits each
// text size (render::uiFont), as loaded into the current ImGui context.
struct ImDrawList;
struct ImFont;

namespace ui {

// Every shown canvas of the current engine, by sort order, then hierarchy order.
void drawCanvases(ImDrawList& list, int width, int height, ImFont* font);
// Over everything: banners, the full-screen ad, the terms dialog, then toasts.
void drawOverlays(ImDrawList& list, int width, int height, ImFont* font);

}  // namespace ui
