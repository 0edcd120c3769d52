/*
 * Keeps the state behind the on-screen widgets and turns changes of it into events. Canvases enter
 * and leave one shared list as they are switched on and off, and Canvas::live() hands that list
 * out for reading. Buttons and sliders check or clamp first and invoke their events after. An
 * EventTrigger runs as a small state machine, press, then drags, then release, where a drag or
 * release without an accepted press does nothing. registerTypes() gives the scene names under
 * which fields and operations are reached.
 */
#include "platform/ui/widgets.h"

#include <algorithm>

#include "platform/engine/object.h"
#include "platform/engine/type_registry.h"
#include "platform/ui/key_binding.h"

namespace ui {
namespace {
std::vector<Canvas*>& liveCanvases() {
  static std::vector<Canvas*> list;
  return list;
}
}  // namespace

Canvas::~Canvas() {
  std::erase(liveCanvases(), this);
}
// Enabling twice must not list a canvas twice, hence the search first.
void Canvas::onEnabled() {
  if (std::find(liveCanvases().begin(), liveCanvases().end(), this) == liveCanvases().end())
    liveCanvases().push_back(this);
}
void Canvas::onDisabled() {
  std::erase(liveCanvases(), this);
}
const std::vector<Canvas*>& Canvas::live() {
  return liveCanvases();
}

bool sortingLayerOnly(const engine::SceneObject& o) {
  const Canvas* c = o.getComponent<Canvas>();
  if (!c || !c->enabled() || !c->overrideSorting) return false;
  // A canvas on any ancestor counts, however far up and even if switched off; a top canvas gives
  // false whatever its overrideSorting says.
  for (const engine::SceneObject* p = o.parent(); p; p = p->parent())
    if (p->getComponent<Canvas>()) return true;
  return false;
}

void Image::setFillAmount(float f) {
  fillAmount_ = std::clamp(f, 0.f, 1.f);
}

void Button::click() {
  if (!interactable || !activeAndEnabled()) return;
  onClick.invoke();
}

void Slider::setValue(float v) {
  const float before = value_;
  // std::clamp is undefined when the upper bound is below the lower, so a range of 5..2 collapses
  // to 5.
  value_ = std::clamp(v, minValue, std::max(minValue, maxValue));
  // Compared after clamping: at 1 in a 0..1 range, setValue(3) stays at 1 and raises no event.
  if (value_ != before) onValueChanged.invoke();
}

float Slider::normalizedValue() const {
  // With 10..30 and a value of 15 this gives 5 / 20 = 0.25; an empty or reversed range gives 0
  // instead of dividing by it.
  const float range = maxValue - minValue;
  return range > 0.f ? std::clamp((value_ - minValue) / range, 0.f, 1.f) : 0.f;
}

bool EventTrigger::hasReceivers() const {
  for (const engine::Event* e : {&onPointerDown, &onDrag, &onPointerUp, &onEndDrag})
    if (!e->bindings().empty() || e->listenerCount() > 0) return true;
  return !press_.empty() || !drag_.empty() || !release_.empty();
}

void EventTrigger::add(Listeners& to, Listener l) {
  // An empty std::function is dropped here, since calling one throws.
  if (l) to.push_back(std::make_shared<const Listener>(std::move(l)));
}

void EventTrigger::call(const Listeners& listeners, const PointerEvent& e) {
  // The ones there now; one added meanwhile hears the next. Held while it runs, as the list may
  // grow under it.
  const std::size_t n = listeners.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::shared_ptr<const Listener> l = listeners[i];
    (*l)(e);
  }
}

void EventTrigger::press(const PointerEvent& e) {
  // Only the press asks whether the trigger is active; drag and release go by held_, so a press
  // once begun still gets its release.
  if (!activeAndEnabled()) return;
  held_ = true;
  dragged_ = false;
  onPointerDown.invoke();
  call(press_, e);
}

void EventTrigger::drag(const PointerEvent& e) {
  if (!held_) return;
  dragged_ = true;
  onDrag.invoke();
  call(drag_, e);
}

void EventTrigger::release(const PointerEvent& e) {
  if (!held_) return;
  // Cleared before the callbacks, so held() already reads false inside them.
  held_ = false;
  onPointerUp.invoke();
  call(release_, e);
  if (dragged_) onEndDrag.invoke();
  dragged_ = false;
}

void registerTypes() {
  engine::describeType<Canvas>("Canvas")
      .field("referenceResolution", &Canvas::referenceResolution)
      .field("sortOrder", &Canvas::sortOrder)
      .field("overrideSorting", &Canvas::overrideSorting);
  engine::describeType<UiRect>("UiRect")
      .field("anchorMin", &UiRect::anchorMin)
      .field("anchorMax", &UiRect::anchorMax)
      .field("position", &UiRect::position)
      .field("size", &UiRect::size)
      .field("pivot", &UiRect::pivot);
  engine::describeType<Image>("Image")
      .field("color", &Image::color)
      .field("picture", &Image::picture)
      .field("cornerRadius", &Image::cornerRadius)
      .field("raycastTarget", &Image::raycastTarget)
      .field("fillMethod", &Image::fillMethod)
      .field("fillAmount", &Image::fillAmount_);
  engine::describeType<Text>("Text")
      .field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("alignment", &Text::alignment);
  engine::describeType<Button>("Button")
      .field("onClick", &Button::onClick)
      .field("interactable", &Button::interactable)
      .op("click", &Button::click);
  // "value" binds the private member itself, bypassing setValue() with its clamp and event;
  // normalizedValue() therefore clamps again.
  engine::describeType<Slider>("Slider")
      .field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("interactable", &Slider::interactable)
      .field("onValueChanged", &Slider::onValueChanged)
      .field("value", &Slider::value_);
  engine::describeType<EventTrigger>("EventTrigger")
      .field("onPointerDown", &EventTrigger::onPointerDown)
      .field("onDrag", &EventTrigger::onDrag)
      .field("onPointerUp", &EventTrigger::onPointerUp)
      .field("onEndDrag", &EventTrigger::onEndDrag);
  engine::describeType<KeyBinding>("KeyBinding")
      .field("key", &KeyBinding::key)
      .field("key2", &KeyBinding::key2);
}

}  // namespace ui
