/*
 * Turns a pointer drag, or else keys and pad, into one deflection per frame. The trigger's
 * listeners only store the drag state; onFrame later chooses the source, writes both axes to the
 * settings and moves the knob, so these agree within a frame. One pointer owns a drag from press
 * to release, and others are ignored meanwhile.
 */
#include "platform/vehicle/joystick.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/engine/object.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/type_registry.h"
#include "platform/input/input.h"
#include "platform/ui/layout.h"
#include "platform/ui/widgets.h"

namespace vehicle {

namespace {

// Opposite keys held together cancel to 0.
float axisOf(bool minus, bool plus) {
  return (plus ? 1.f : 0.f) - (minus ? 1.f : 0.f);
}

// std::clamp would let a NaN through, so a value that is not finite becomes 0 first.
float clampAxis(float v) {
  return std::isfinite(v) ? std::clamp(v, -1.f, 1.f) : 0.f;
}

}  // namespace

// Listening from creation: the joystick can be grabbed in the frame it appears.
void Joystick::onCreated() {
  auto* trigger = object().getComponent<ui::EventTrigger>();
  if (!trigger) trigger = &object().addComponent<ui::EventTrigger>();
  // The listeners hold a Ref and check it on each call, since the trigger may still keep them when
  // the joystick is gone.
  engine::Ref<Joystick> self(this);
  trigger->addPressListener([self](const ui::PointerEvent& e) {
    if (Joystick* j = self.get()) j->press(e);
  });
  trigger->addDragListener([self](const ui::PointerEvent& e) {
    if (Joystick* j = self.get()) j->drag(e);
  });
  trigger->addReleaseListener([self](const ui::PointerEvent& e) {
    if (Joystick* j = self.get()) j->release(e);
  });
}

// Measures from the rectangle's centre in units of half its shorter side. On a 200 by 100
// rectangle the radius is 50, so a pointer 25 to the right reads (0.5, 0).
glm::vec2 Joystick::fromPointer(glm::vec2 screen) const {
  const ui::Rect r = ui::screenRect(object());
  const float radius = 0.5f * std::min(r.size().x, r.size().y);
  // Written as a negation so that a NaN radius is rejected along with one too small to divide by.
  if (!(radius > 0.5f) || !std::isfinite(screen.x + screen.y)) return glm::vec2(0.f);
  glm::vec2 v = (screen - r.center()) / radius;
  const float len = glm::length(v);
  if (len > 1.f) v /= len;  // beyond the rim reads as the rim, in the same direction
  const float dead = std::isfinite(deadZone) ? std::clamp(deadZone, 0.f, 0.9f) : 0.f;
  // Values past the dead zone are not rescaled: with 0.08, a length of 0.07 reads 0 while 0.09
  // stays 0.09.
  if (len < dead) return glm::vec2(0.f);
  return v;
}

glm::vec2 Joystick::fromDevices() const {
  using input::Key;
  const float keysX = axisOf(input::getKey(Key::A) || input::getKey(Key::Left),
                             input::getKey(Key::D) || input::getKey(Key::Right));
  const float keysY = axisOf(input::getKey(Key::S) || input::getKey(Key::Down),
                             input::getKey(Key::W) || input::getKey(Key::Up));
  // Keys and pad add up before the clamp, so D with the pad at 0.5 gives 1, not 1.5. Each axis is
  // clamped alone, so two keys can give (1, 1), longer than a drag can reach.
  return {clampAxis(keysX + input::getAxis("Pad X")), clampAxis(keysY + input::getAxis("Pad Y"))};
}

void Joystick::press(const ui::PointerEvent& e) {
  if (dragging_ || !activeAndEnabled()) return;  // a second finger does not take it over
  dragging_ = true;
  pointer_ = e.pointerId;
  dragValue_ = fromPointer(e.position);
}

void Joystick::drag(const ui::PointerEvent& e) {
  if (dragging_ && e.pointerId == pointer_) dragValue_ = fromPointer(e.position);
}

void Joystick::release(const ui::PointerEvent& e) {
  if (!dragging_ || e.pointerId != pointer_) return;
  dragging_ = false;
  pointer_ = -1;
  dragValue_ = glm::vec2(0.f);
}

void Joystick::placeKnob() {
  engine::SceneObject* k = knob.get();
  auto* own = object().getComponent<ui::UiRect>();
  auto* rect = k ? k->getComponent<ui::UiRect>() : nullptr;
  if (!rect || !own) return;
  // Travel uses the UiRect's own size, not screen pixels, because position is in the same
  // reference units. A size of 200 by 200 at deflection 0.5 moves the knob 50.
  const float travel = 0.5f * std::min(own->size.x, own->size.y);
  rect->position = value_ * travel;
}

void Joystick::onFrame() {
  if (dragging_)
    value_ = dragValue_;
  else
    value_ = useKeys ? fromDevices() : glm::vec2(0.f);
  engine::settings().setFloat(kKeyX, value_.x);
  engine::settings().setFloat(kKeyY, value_.y);
  placeKnob();
}

// Hidden mid-drag, it lets go: shown again it starts from the centre, whatever the finger did.
void Joystick::onDisabled() {
  dragging_ = false;
  pointer_ = -1;
  dragValue_ = value_ = glm::vec2(0.f);
  // onFrame may not run while disabled, so the knob is centred here.
  placeKnob();
}

void Joystick::describe() {
  engine::describeType<Joystick>("Joystick")
      .field("knob", &Joystick::knob)
      .field("deadZone", &Joystick::deadZone)
      .field("useKeys", &Joystick::useKeys);
}

}  // namespace vehicle
