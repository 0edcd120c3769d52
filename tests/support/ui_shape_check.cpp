/*
 * Reports layout faults as readable lines. The collected UI elements are first reduced to
 * outermost pieces, then each piece is tested against the screen and against the pieces after it.
 * An empty result means no fault was found.
 */
#include "support/ui_shape_check.h"

#include <algorithm>
#include <sstream>

#include "platform/engine/object.h"
#include "platform/ui/ui_list.h"
#include "platform/ui/widgets.h"

namespace testing_support {
namespace {

// Anchors that differ on either axis count as stretched, and so does an object without a UiRect,
// which keeps its picture from becoming a piece.
bool Stretched(const engine::SceneObject& o) {
  const ui::UiRect* r = o.getComponent<ui::UiRect>();
  return !r || r->anchorMin != r->anchorMax;
}

// Controls count whatever they look like. An empty text falls through to the picture test, where a
// fully transparent image is dropped.
bool IsPiece(const ui::UiElement& e) {
  if (e.button || e.trigger || e.slider) return true;
  if (e.text && !e.text->text.empty()) return true;
  return e.image && !Stretched(*e.object) && e.image->color.a > 0.f;
}

// Starts at the parent, so an object is not inside itself.
bool Inside(const engine::SceneObject& o, const engine::SceneObject& ancestor) {
  for (const engine::SceneObject* p = o.parent(); p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

// With a ending at x = 100, b starting at 99.6 passes as touching (100.1 is not below 100), while
// 99 overlaps.
bool Overlap(const ui::Rect& a, const ui::Rect& b) {
  constexpr float kTouch = 0.5f;  // pieces that only touch do not overlap
  return a.min.x + kTouch < b.max.x && b.min.x + kTouch < a.max.x && a.min.y + kTouch < b.max.y &&
         b.min.y + kTouch < a.max.y;
}

std::string Describe(const ui::Rect& r) {
  std::ostringstream s;
  s << "[" << r.min.x << "," << r.min.y << " .. " << r.max.x << "," << r.max.y << "]";
  return s.str();
}

}  // namespace

std::vector<std::string> UiShapeFaults(const engine::Engine& engine, glm::vec2 screen) {
  std::vector<ui::UiElement> list;
  ui::collectUi(engine, screen, list);
  std::vector<const ui::UiElement*> pieces;
  for (const ui::UiElement& e : list) {
    if (!IsPiece(e)) continue;
    // Only pieces accepted so far are searched, so this relies on the list giving ancestors before
    // their descendants.
    const bool inner = std::any_of(pieces.begin(), pieces.end(), [&](const ui::UiElement* p) {
      return Inside(*e.object, *p->object);
    });
    if (!inner) pieces.push_back(&e);
  }
  std::vector<std::string> faults;
  const ui::Rect whole{{0.f, 0.f}, screen};
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const ui::UiElement& a = *pieces[i];
    if (!whole.contains(a.rect.min) || !whole.contains(a.rect.max))
      faults.push_back(a.object->path() + " " + Describe(a.rect) + " runs off the screen");
    // Starting at i + 1 reports each pair once.
    for (std::size_t j = i + 1; j < pieces.size(); ++j)
      if (Overlap(a.rect, pieces[j]->rect))
        faults.push_back(a.object->path() + " " + Describe(a.rect) + " overlaps " +
                         pieces[j]->object->path() + " " + Describe(pieces[j]->rect));
  }
  return faults;
}

}  // namespace testing_support
