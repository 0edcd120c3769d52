/*
 * Draws the current engine's canvases into an ImGui draw list. Each frame the elements are
 * collected into a flat list and drawn in that order, so later ones cover earlier ones. Within an
 * element the image comes first, then the slider, then the text. Everything is laid down upright,
 * an image is cut to its fill straight away, and a transformed element is then turned as a whole.
 */
#include "platform/ui/draw_ui.h"

#include <imgui.h>

#include <algorithm>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/render/ui_renderer.h"
#include "platform/ui/draw_geometry.h"
#include "platform/ui/log_once.h"
#include "platform/ui/pictures.h"
#include "platform/ui/text_draw.h"
#include "platform/ui/ui_list.h"
#include "platform/ui/widgets.h"

namespace ui {
namespace {

using detail::toColor;

// Lives for one drawCanvases call and carries what every element needs. Element rects have their
// origin at the bottom left, while the list's y grows downwards.
struct Pass {
  ImDrawList& list;
  ImFont* font;
  float width, height;

  // The list's top left corner uses the rect's upper y: on a 720 pixel high screen, a rect from y
  // 100 to 150 covers list y 570 to 620.
  ImVec2 minOf(const Rect& r) const { return ImVec2(r.min.x, height - r.max.y); }
  ImVec2 maxOf(const Rect& r) const { return ImVec2(r.max.x, height - r.min.y); }

  void image(const UiElement& e) {
    const Image& img = *e.image;
    // Fill method 0 means no fill, so the amount counts only for the other methods.
    if (img.fillMethod != 0 && img.fillAmount() <= 0.f) return;
    glm::vec4 color = img.color;
    // Not being interactable wins over being pressed, and it also fades the alpha, which a press
    // leaves alone.
    if (e.button && !e.button->interactable)
      color *= glm::vec4(0.6f, 0.6f, 0.6f, 0.6f);
    else if (e.button && e.button->pressed())
      color *= glm::vec4(0.7f, 0.7f, 0.7f, 1.f);
    const ImU32 col = toColor(color);
    const ImVec2 min = minOf(e.rect), max = maxOf(e.rect);
    // An empty picture name is an ordinary panel, not an unknown picture. Both warnings come
    // before the visibility test, so a bad setting on a hidden image is logged too.
    const bool unknown = !img.picture.empty() && !detail::knownPicture(img.picture);
    if (unknown)
      detail::logOnce("ui: Image on " + e.object->path() + ": unknown picture \"" + img.picture +
                      "\"; drawn as a plain panel");
    const bool badFill = img.fillMethod < 0 || img.fillMethod > 3;
    if (badFill)
      detail::logOnce("ui: Image on " + e.object->path() + ": fill method " +
                      std::to_string(img.fillMethod) + " is not 0-3; drawn unfilled");
    // A software rasteriser pays for every covered pixel, seen or not.
    if (alphaOf(col) == 0 || offScreen(e, min, max)) return;
    // Marked just before drawing, so that the cut below affects this image and nothing drawn
    // earlier.
    const detail::DrawMark from = detail::mark(list);
    if (coversScreen(e, col))
      render::addUiClear(list, col);  // a clear is far cheaper than a blended full-screen quad
    else if (img.picture.empty() || unknown)
      list.AddRectFilled(min, max, col, img.cornerRadius * e.scale);
    else
      detail::drawPicture(list, img.picture, min, max, col);
    if (!badFill && img.fillMethod != 0)
      detail::cutToFill(list, from, img.fillMethod, img.fillAmount(), min, max);
  }

  static unsigned alphaOf(ImU32 col) { return col >> IM_COL32_A_SHIFT & 0xFF; }

  // Wholly outside the screen, with room for strokes that reach past a picture's square.
  bool offScreen(const UiElement& e, ImVec2 min, ImVec2 max) const {
    // The rect is the upright one, before `toScreen`, so it cannot tell where a transformed
    // element lands.
    if (e.transformed) return false;
    // A 100 by 40 picture gets a margin of 12 pixels: a tenth of the longer side plus 2.
    const float m = 0.1f * std::max(max.x - min.x, max.y - min.y) + 2.f;
    return max.x + m < 0.f || max.y + m < 0.f || min.x - m > width || min.y - m > height;
  }

  // A plain opaque panel over the whole screen, which hides everything drawn before it.
  bool coversScreen(const UiElement& e, ImU32 col) const {
    // Tests the tinted colour, so a faded button does not count as opaque. Requiring fill method 0
    // also means a clear is never followed by a cut.
    const Image& img = *e.image;
    return img.picture.empty() && img.fillMethod == 0 && !e.transformed &&
           img.cornerRadius <= 0.f && alphaOf(col) == 0xFF && e.rect.min.x <= 0.f &&
           e.rect.min.y <= 0.f && e.rect.max.x >= width && e.rect.max.y >= height;
  }

  void slider(const UiElement& e) {
    const Slider& s = *e.slider;
    const ImVec2 min = minOf(e.rect), max = maxOf(e.rect);
    // `track` is half the bar's thickness and also its corner radius, which rounds the ends: a 50
    // pixel high slider has a 20 pixel bar.
    const float h = max.y - min.y, cy = (min.y + max.y) * 0.5f, track = h * 0.2f;
    const float fillX = min.x + (max.x - min.x) * s.normalizedValue();
    list.AddRectFilled(ImVec2(min.x, cy - track), ImVec2(max.x, cy + track),
                       IM_COL32(45, 48, 56, 230), track);
    if (fillX > min.x)
      list.AddRectFilled(ImVec2(min.x, cy - track), ImVec2(fillX, cy + track),
                         IM_COL32(60, 170, 255, 255), track);
    // The knob is centred on the value, so at either end of the track it reaches past the rect
    // sideways.
    if (s.interactable) list.AddCircleFilled(ImVec2(fillX, cy), h * 0.42f, IM_COL32_WHITE, 24);
  }

  void text(const UiElement& e) {
    const Text& t = *e.text;
    // The face is chosen for the scaled size, the one that reaches the screen.
    const float size = t.fontSize * e.scale;
    ImFont* face = detail::fontFor(font, size);
    if (!face || t.text.empty()) return;
    int align = t.alignment;
    if (align < 0 || align > 2) {
      detail::logOnce("ui: Text on " + e.object->path() + ": alignment " + std::to_string(align) +
                      " is not 0-2; centred");
      align = 1;
    }
    const ImU32 col = toColor(t.color);
    if (alphaOf(col) == 0) return;
    detail::drawTextIn(list, *face, size, t.text, minOf(e.rect), maxOf(e.rect), align, col);
  }

  void element(const UiElement& e) {
    if (!e.image && !e.slider && !e.text) return;
    // Taken before all three parts, so the mapping at the end turns them together. It has to come
    // last because the fill cut works on the upright rect.
    const detail::DrawMark from = detail::mark(list);
    if (e.image) image(e);
    if (e.slider) slider(e);
    if (e.text) text(e);
    if (e.transformed) detail::mapShapes(list, from, e.toScreen, height);
  }
};

}  // namespace

void drawCanvases(ImDrawList& list, int width, int height, ImFont* font) {
  // Without a current engine there are no canvases, and nothing is drawn.
  engine::Engine* engine = engine::Engine::currentOrNull();
  if (!engine) return;
  static std::vector<UiElement> elements;  // reused: the pass runs every frame
  collectUi(*engine, glm::vec2(width, height), elements);
  Pass pass{list, font, float(width), float(height)};
  for (const UiElement& e : elements) pass.element(e);
}

}  // namespace ui
