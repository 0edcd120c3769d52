/*
 * Finds the element under a point by walking the draw list backwards, then climbs from its object
 * to the nearest one with switched-on controls.
 */
#include "platform/ui/hit_test.h"

#include "platform/engine/object.h"
#include "platform/ui/widgets.h"

namespace ui {
namespace {

template <class T>
T* switchedOn(const engine::SceneObject& o) {
  for (auto& c : o.components())
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending() && t->enabled()) return t;
  return nullptr;
}

bool isRaycastTarget(const UiElement& e) {
  return (e.image && e.image->raycastTarget) || e.slider;
}

}  // namespace

bool elementContains(const UiElement& e, glm::vec2 point) {
  if (!e.transformed) return e.rect.contains(point);
  if (e.toScreen.singular()) return false;  // scaled to nothing
  return e.rect.contains(e.toScreen.inverse().apply(point));
}

UiHit hitTest(const std::vector<UiElement>& list, glm::vec2 point) {
  UiHit hit;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (!isRaycastTarget(*it) || !elementContains(*it, point)) continue;
    // The walk ends here even if no control is found, so a plain image still blocks what lies
    // below. The pointer is into `list` and is good as long as its elements stay put.
    hit.target = &*it;
    hit.controls = controlsOf(*it->object);
    break;
  }
  return hit;
}

Controls controlsOf(engine::SceneObject& object) {
  for (engine::SceneObject* o = &object; o; o = o->parent()) {
    Controls c{o, switchedOn<Button>(*o), switchedOn<EventTrigger>(*o), switchedOn<Slider>(*o)};
    // A button with interactable off still ends the climb; callers check that flag.
    if (c.button || c.trigger || c.slider) return c;
  }
  return {};
}

}  // namespace ui
