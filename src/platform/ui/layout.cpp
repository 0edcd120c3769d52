/*
 * Turns anchored UiRects into screen pixels. screenRect finds the nearest canvas for the scale,
 * then recurses through the parents, and placeRect fits each rectangle into the one above it, so a
 * result depends on the whole chain up to that canvas.
 */
#include "platform/ui/layout.h"

#include "platform/engine/object.h"
#include "platform/engine/screen.h"
#include "platform/ui/widgets.h"

namespace ui {

float canvasScale(glm::vec2 referenceResolution, glm::vec2 screen) {
  // Height alone sets the scale: a 1080-high reference on a 540-high screen gives 0.5.
  return referenceResolution.y > 0.f ? screen.y / referenceResolution.y : 1.f;
}

Rect placeRect(const Rect& parent, const UiRect& r, float scale) {
  // On one axis, a parent from 0 to 1000 with both anchors at 1, size 100, position -20, pivot 1
  // and scale 2 gives 760 to 960.
  glm::vec2 aMin = parent.min + parent.size() * r.anchorMin;
  glm::vec2 aMax = parent.min + parent.size() * r.anchorMax;
  glm::vec2 size = (aMax - aMin) + r.size * scale;
  glm::vec2 anchorCentre = (aMin + aMax) * 0.5f;
  glm::vec2 pivotPos = anchorCentre + r.position * scale;
  glm::vec2 min = pivotPos - size * r.pivot;
  return Rect{min, min + size};
}

Rect screenRect(const engine::SceneObject& object) {
  const glm::vec2 screen(engine::Screen::width(), engine::Screen::height());
  const engine::SceneObject* canvasObject = nullptr;
  for (const engine::SceneObject* o = &object; o; o = o->parent())
    if (const Canvas* c = o->getComponent<Canvas>(); c && !sortingLayerOnly(*o)) {
      canvasObject = o;
      break;
    }
  float scale = 1.f;
  if (canvasObject)
    scale = canvasScale(canvasObject->getComponent<Canvas>()->referenceResolution, screen);
  if (&object == canvasObject || !object.parent()) return Rect{{0.f, 0.f}, screen};
  Rect parent = screenRect(*object.parent());
  const UiRect* r = object.getComponent<UiRect>();
  // A plain grouping object passes its parent's rectangle through, so UiRects below it still have
  // something to anchor in.
  if (!r) return parent;
  return placeRect(parent, *r, scale);
}

}  // namespace ui
