/*
 * Turns pointer drags around a wheel picture into a steer value from -1 to 1. The picture's event
 * trigger calls the press, drag and release handlers, which add up changes of pointer angle in
 * wheelAngle. onFrame springs a released wheel back, then turns the picture and sends the value
 * on, so both follow the same angle.
 */
#include "level/steering_wheel.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"

namespace game {

// Listening from creation, not from start: the wheel appears with the other controls and can be
// grabbed in that same frame, before its first start runs.
void SteeringWheel::onCreated() {
  engine::SceneObject* wheel = UI_Element.get();
  auto* trigger = wheel ? wheel->getComponent<ui::EventTrigger>() : nullptr;
  if (!trigger) return;
  // The listeners hold a handle and test it on each call, since the trigger belongs to UI_Element
  // and may outlive this behaviour.
  engine::Ref<SteeringWheel> self(this);
  trigger->addPressListener([self](const ui::PointerEvent& e) {
    if (SteeringWheel* s = self.get()) s->PressEvent(e);
  });
  trigger->addDragListener([self](const ui::PointerEvent& e) {
    if (SteeringWheel* s = self.get()) s->DragEvent(e);
  });
  trigger->addReleaseListener([self](const ui::PointerEvent& e) {
    if (SteeringWheel* s = self.get()) s->ReleaseEvent(e);
  });
}

void SteeringWheel::onStart() {
  // Written as a negated test so that NaN is caught along with zero and negatives; the clamp in
  // DragEvent needs a positive limit.
  if (!(maximumSteeringAngle > 0.f)) {
    engine::log("SteeringWheel: maximumSteeringAngle must be above 0; using 200");
    maximumSteeringAngle = 200.f;
  }
  if (engine::SceneObject* wheel = UI_Element.get()) {
    rectT = ui::screenRect(*wheel);
    centerPoint = rectT.center();
  }
}

// The angle has no sign: offsets (50, 50) and (-50, 50) both give 45 degrees, so DragEvent must
// look at the side itself.
float SteeringWheel::PointerAngle(glm::vec2 p) const {
  const glm::vec2 v = p - centerPoint;
  const float len = glm::length(v);
  if (len <= 0.f) return 0.f;                        // no direction at the very centre
  const float c = std::clamp(v.y / len, -1.f, 1.f);  // against the screen's up (0, 1)
  return glm::degrees(std::acos(c));
}

void SteeringWheel::PressEvent(const ui::PointerEvent& e) {
  if (!(maximumSteeringAngle > 0.f)) maximumSteeringAngle = 200.f;  // pressed before its start
  // The wheel may have moved since start (a resized window): measure from where it is now.
  if (engine::SceneObject* wheel = UI_Element.get()) {
    rectT = ui::screenRect(*wheel);
    centerPoint = rectT.center();
  }
  wheelBeingHeld = true;
  // Without this new reference the first drag would jump by the distance from the previous grab.
  wheelPrevAngle = PointerAngle(e.position);
}

void SteeringWheel::DragEvent(const ui::PointerEvent& e) {
  if (!wheelBeingHeld) return;  // a drag that never began with a press here
  const float a = PointerAngle(e.position);
  // Near the centre a tiny movement swings the angle widely, so it is not added; wheelPrevAngle
  // still follows below, so leaving the zone causes no jump.
  if (glm::length(e.position - centerPoint) > kDeadZonePixels) {
    // Clockwise movement raises the angle on the right half and lowers it on the left: 30 to 40 on
    // the right and 40 to 30 on the left both add 10.
    if (e.position.x > centerPoint.x)
      wheelAngle += a - wheelPrevAngle;
    else
      wheelAngle -= a - wheelPrevAngle;
  }
  wheelAngle = std::clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
  wheelPrevAngle = a;
}

void SteeringWheel::ReleaseEvent(const ui::PointerEvent& e) {
  // The last movement is counted first, because DragEvent ignores everything once the hold is
  // cleared.
  DragEvent(e);
  wheelBeingHeld = false;
}

void SteeringWheel::onFrame() {
  constexpr float kAtCentre = 1e-4f;
  if (!wheelBeingHeld && std::abs(wheelAngle) > kAtCentre) {
    const float step = wheelReleasedSpeed * engine::Time::delta();
    // Stopping at zero when less than a step remains prevents swinging past the centre: at 200
    // degrees per second and 0.02 s frames, 10 goes to 6, 2, then 0.
    if (std::abs(wheelAngle) <= step)
      wheelAngle = 0.f;
    else
      wheelAngle -= std::copysign(step, wheelAngle);
  } else if (!wheelBeingHeld) {
    wheelAngle = 0.f;
  }
  if (engine::SceneObject* wheel = UI_Element.get())
    wheel->transform().localRotation =
        glm::angleAxis(glm::radians(-wheelAngle), glm::vec3(0.f, 0.f, 1.f));
  // Sent at rest too. VehicleInput::SetSteerInput ends tilt and pad steering, so a running wheel
  // whose message arrives there keeps the steering to itself.
  if (engine::SceneObject* target = InputController.get())
    target->sendMessage("SetSteerInput", GetClampedValue(), true);
}

void SteeringWheel::describe() {
  engine::describeType<SteeringWheel>("SteeringWheel")
      .field("UI_Element", &SteeringWheel::UI_Element)
      .field("maximumSteeringAngle", &SteeringWheel::maximumSteeringAngle)
      .field("wheelReleasedSpeed", &SteeringWheel::wheelReleasedSpeed)
      .field("InputController", &SteeringWheel::InputController);
}

}  // namespace game
