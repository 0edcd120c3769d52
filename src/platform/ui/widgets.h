#pragma once
// On-screen widgets as scene components. They hold state; drawing and pointer hit testing are
// done by the UI pass of the renderer.
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace ui {

// A canvas scales its children from a reference resolution to the screen. Canvases are drawn by
// sort order, then hierarchy order; one inside another is drawn in place, in its parent's order,
// unless it overrides the sorting: then it is laid out in place (its own rectangle, its parent's
// scale) but drawn and hit-tested at its own sort order among the top canvases, so that a dialog
// can lie over every HUD canvas.
class Canvas final : public engine::Behaviour {
 public:
  glm::vec2 referenceResolution{1920.f, 1080.f};
  int sortOrder = 0;
  bool overrideSorting = false;  // only for a canvas inside another

  ~Canvas() override;
  void onEnabled() override;
  void onDisabled() override;
  static const std::vector<Canvas*>& live();  // switched on and shown, in no particular order
};

// `o` carries a switched-on canvas inside another that overrides the sorting: it is laid out as
// any element is, and only drawn apart.
bool sortingLayerOnly(const engine::SceneObject& o);

// A rectangle anchored to its parent's rectangle (anchors 0..1; offsets in reference pixels).
class UiRect final : public engine::Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 position{0.f, 0.f};  // of the pivot, from the anchors' centre
  glm::vec2 size{100.f, 100.f};
  glm::vec2 pivot{0.5f, 0.5f};
};

class Image final : public engine::Behaviour {
 public:
  glm::vec4 color{1.f, 1.f, 1.f, 1.f};
  std::string picture;       // a named procedural picture, empty for a plain panel
  float cornerRadius = 0.f;  // reference pixels
  bool raycastTarget = true;
  int fillMethod = 0;  // 0 none, 1 horizontal, 2 vertical, 3 radial
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float f);  // kept within 0..1

 private:
  friend void registerTypes();
  float fillAmount_ = 1.f;
};

class Text final : public engine::Behaviour {
 public:
  std::string text;
  float fontSize = 40.f;
  glm::vec4 color{1.f, 1.f, 1.f, 1.f};
  int alignment = 1;  // 0 left, 1 centre, 2 right
};

class Button final : public engine::Behaviour {
 public:
  engine::Event onClick;
  bool interactable = true;
  // A completed press (release over the same button): bound operations, then code listeners.
  void click();

  bool pressed() const { return holds_ > 0; }  // held by a pointer or a key: drawn darker
  void beginHold() { ++holds_; }               // the UI's pointers and key bindings
  void endHold() {
    if (holds_ > 0) --holds_;
  }

 private:
  int holds_ = 0;
};

class Slider final : public engine::Behaviour {
 public:
  float minValue = 0.f;
  float maxValue = 1.f;
  bool interactable = true;      // a pointer may drag it
  engine::Event onValueChanged;  // after a change of value, by code or by a pointer
  float value() const { return value_; }
  void setValue(float v);         // kept within minValue..maxValue
  float normalizedValue() const;  // 0..1 along the track

 private:
  friend void registerTypes();
  float value_ = 0.f;
};

struct PointerEvent {
  int pointerId = 0;
  glm::vec2 position{0.f};  // screen pixels, origin bottom-left
};

// Reports press, drag, release and end of drag of the pointers that hit its object: scene
// bindings first, then listeners added in code (which also get the pointer).
class EventTrigger final : public engine::Behaviour {
 public:
  using Listener = std::function<void(const PointerEvent&)>;
  engine::Event onPointerDown;
  engine::Event onDrag;
  engine::Event onPointerUp;
  engine::Event onEndDrag;

  void addPressListener(Listener l) { add(press_, std::move(l)); }
  void addDragListener(Listener l) { add(drag_, std::move(l)); }
  void addReleaseListener(Listener l) { add(release_, std::move(l)); }

  // Delivered by the UI pass (or a test): a pointer went down on it, moved while down, came up.
  void press(const PointerEvent& e);
  void drag(const PointerEvent& e);
  void release(const PointerEvent& e);
  bool held() const { return held_; }
  bool hasReceivers() const;  // some binding or listener would hear a press, drag or release

 private:
  // Shared, so that a drag (every frame a finger moves) calls them without copying one.
  using Listeners = std::vector<std::shared_ptr<const Listener>>;
  static void add(Listeners& to, Listener l);
  static void call(const Listeners& listeners, const PointerEvent& e);
  Listeners press_, drag_, release_;
  bool held_ = false;
  bool dragged_ = false;
};

void registerTypes();

}  // namespace ui
