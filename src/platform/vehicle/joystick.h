#pragma once
// The on-foot joystick on a HUD element (UiRect + Image raycast target; an EventTrigger is added
// when missing). While shown it writes its deflection, -1..1 per axis, to "JoyStickValX" and
// "JoyStickValY" every frame: from a drag that began on it (the knob follows the thumb, the rim
// reads 1 and it springs back on release), else from W A S D, the arrows and the pad's left stick.
// Hidden, it writes nothing.
#include <glm/vec2.hpp>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace ui {
struct PointerEvent;
}

namespace vehicle {

class Joystick : public engine::Behaviour {
 public:
  static constexpr const char* kKeyX = "JoyStickValX";
  static constexpr const char* kKeyY = "JoyStickValY";

  engine::Ref<engine::SceneObject> knob;  // a child UiRect moved with the thumb; may be empty
  float deadZone = 0.08f;                 // share of the radius that reads as centre
  bool useKeys = true;                    // keys and pad stick when no drag holds it

  glm::vec2 value() const { return value_; }  // the latest deflection written
  bool dragged() const { return dragging_; }  // a pointer holds it

  void press(const ui::PointerEvent& e);  // the EventTrigger's reports (tests may call them)
  void drag(const ui::PointerEvent& e);
  void release(const ui::PointerEvent& e);

  void onCreated() override;
  void onFrame() override;
  void onDisabled() override;
  static void describe();

 private:
  glm::vec2 fromPointer(glm::vec2 screen) const;
  glm::vec2 fromDevices() const;
  void placeKnob();

  glm::vec2 value_{0.f};
  glm::vec2 dragValue_{0.f};
  bool dragging_ = false;
  int pointer_ = -1;
};

}  // namespace vehicle
