#include "platform/ui/ui_list.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <type_traits>
#include <typeinfo>

#include "platform/engine/engine.h"
#include "platform/ui/widgets.h"

namespace ui {
namespace {

bool hasCanvasAbove(const engine::SceneObject& o) {
  for (const engine::SceneObject* p = o.parent(); p; p = p->parent())
    if (p->getComponent<Canvas>()) return true;
  return false;
}

void hierarchyOrder(const engine::Engine& engine, const engine::SceneObject& o,
                    std::vector<std::size_t>& path) {
  path.clear();
  const engine::SceneObject* at = &o;
  for (; at->parent(); at = at->parent()) path.push_back(at->siblingIndex());
  auto indexIn = [&](const std::vector<std::unique_ptr<engine::SceneObject>>& roots) {
    for (std::size_t i = 0; i < roots.size(); ++i)
      if (roots[i].get() == at) return i;
    return roots.size();
  };
  std::size_t rootIndex = indexIn(engine.sceneRoots());
  std::size_t list = 0;
  if (rootIndex == engine.sceneRoots().size()) {
    rootIndex = indexIn(engine.survivorRoots());
    list = 1;  // survivors come after the scene, as lookups see them
  }
  path.push_back(rootIndex);
  path.push_back(list);
  std::reverse(path.begin(), path.end());
}

// What the walk needs of one object's components, in one pass. The widget classes are final,
// so an exact type test finds what a cast would, without a cast's walk of the class tree per
// component and kind: the autopilot's every press collects the whole HUD.
struct Parts {
  Canvas* canvas = nullptr;
  UiRect* rect = nullptr;
  Image* image = nullptr;  // these five only when switched on
  Text* text = nullptr;
  Button* button = nullptr;
  Slider* slider = nullptr;
  EventTrigger* trigger = nullptr;
};

template <class T>
void take(engine::Component& c, const std::type_info& type, T*& slot) {
  if (slot || type != typeid(T)) return;
  if constexpr (std::is_base_of_v<engine::Behaviour, T> && !std::is_same_v<T, Canvas>)
    if (!static_cast<T&>(c).enabled()) return;
  slot = &static_cast<T&>(c);
}

Parts partsOf(const engine::SceneObject& o) {
  Parts p;
  for (auto& c : o.components()) {
    if (c->destroyPending()) continue;
    engine::Component& component = *c;
    const std::type_info& type = typeid(component);
    take(component, type, p.canvas);
    take(component, type, p.rect);
    take(component, type, p.image);
    take(component, type, p.text);
    take(component, type, p.button);
    take(component, type, p.slider);
    take(component, type, p.trigger);
  }
  return p;
}

// Its own local Z rotation and X/Y scale; the identity for an unturned, unscaled object.
bool localTurn(const engine::SceneObject& o, float* degrees, glm::vec2* scale) {
  const auto& t = o.transform();
  const glm::quat& q = t.localRotation;
  *degrees = (q.x == 0.f && q.y == 0.f && q.z == 0.f) ? 0.f : glm::degrees(glm::roll(q));
  *scale = glm::vec2(t.localScale.x, t.localScale.y);
  return *degrees != 0.f || *scale != glm::vec2(1.f);
}

// What one top canvas, or one canvas inside another that overrides the sorting, draws.
struct Layer {
  int sortOrder = 0;
  std::vector<std::size_t> order;  // where it sits in the hierarchy, for ties of sort order
  std::vector<UiElement> elements;
};

// Layers keep their room from frame to frame: drawing and hit testing collect every frame.
struct LayerPool {
  std::vector<Layer> layers;
  std::size_t used = 0;

  std::size_t take(const engine::Engine& engine, const engine::SceneObject& o, int sortOrder) {
    if (used == layers.size()) layers.emplace_back();
    Layer& l = layers[used];
    l.sortOrder = sortOrder;
    hierarchyOrder(engine, o, l.order);
    l.elements.clear();
    return used++;
  }
};

struct Walker {
  const engine::Engine& engine;
  LayerPool& pool;
  std::size_t layer;  // index into the pool: it grows while walking
  glm::vec2 screen;

  void visit(engine::SceneObject& o, const Rect& parentRect, const Affine2& parentMap,
             bool parentTransformed, float scale, bool isRoot) {
    UiElement e;
    e.object = &o;
    const Parts parts = partsOf(o);
    const Canvas* c = parts.canvas;
    if (c && !c->enabled()) return;
    const std::size_t outer = layer;
    const bool ownLayer = !isRoot && c && c->overrideSorting && hasCanvasAbove(o);
    if (ownLayer) {
      layer = pool.take(engine, o, c->sortOrder);
    }
    if (c && !ownLayer) {
      scale = canvasScale(c->referenceResolution, screen);
      e.rect = Rect{{0.f, 0.f}, screen};
    } else if (const UiRect* r = parts.rect) {
      e.rect = placeRect(parentRect, *r, scale);
    } else {
      e.rect = parentRect;
    }
    e.scale = scale;
    e.toScreen = parentMap;
    e.transformed = parentTransformed;
    float degrees = 0.f;
    glm::vec2 localScale(1.f);
    if (!isRoot && localTurn(o, &degrees, &localScale)) {
      const UiRect* r = parts.rect;
      const glm::vec2 pivot = e.rect.min + e.rect.size() * (r ? r->pivot : glm::vec2(0.5f));
      e.toScreen = parentMap.then(Affine2::about(pivot, degrees, localScale));
      e.transformed = true;
    }
    e.image = parts.image;
    e.text = parts.text;
    e.button = parts.button;
    e.slider = parts.slider;
    e.trigger = parts.trigger;
    pool.layers[layer].elements.push_back(e);
    const Rect rect = e.rect;
    const Affine2 map = e.toScreen;
    const bool transformed = e.transformed;
    for (std::size_t i = 0; i < o.childCount(); ++i) {
      engine::SceneObject* ch = o.child(i);
      if (!ch->shownInScene() || ch->destroyPending()) continue;
      visit(*ch, rect, map, transformed, scale, false);
    }
    layer = outer;
  }
};

}  // namespace

void collectUi(const engine::Engine& engine, glm::vec2 screen, std::vector<UiElement>& out) {
  out.clear();
  static LayerPool pool;
  static std::vector<const Layer*> sorted;
  pool.used = 0;
  for (Canvas* c : Canvas::live()) {
    const engine::SceneObject& o = c->object();
    if (&o.engine() != &engine || c->destroyPending() || o.destroyPending() || !c->enabled() ||
        !o.shownInScene() || !o.inWorld() || hasCanvasAbove(o))
      continue;
    Walker w{engine, pool, pool.take(engine, o, c->sortOrder), screen};
    const Rect full{{0.f, 0.f}, screen};
    w.visit(c->object(), full, Affine2{}, false, 1.f, true);
  }
  sorted.clear();
  for (std::size_t i = 0; i < pool.used; ++i) sorted.push_back(&pool.layers[i]);
  std::sort(sorted.begin(), sorted.end(), [](const Layer* a, const Layer* b) {
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    return a->order < b->order;
  });
  for (const Layer* l : sorted) out.insert(out.end(), l->elements.begin(), l->elements.end());
}

// The result points into the list, so it is valid until the list is next changed or refilled.
const UiElement* findElement(const std::vector<UiElement>& list,
                             const engine::SceneObject& object) {
  for (const UiElement& e : list)
    if (e.object == &object) return &e;
  return nullptr;
}

glm::vec2 elementCentre(const UiElement& e) {
  return e.toScreen.apply(e.rect.center());
}

}  // namespace ui
