#pragma once
// The on-screen steering wheel: a dragged wheel picture becomes a steer demand, sent every frame
// as the message "SetSteerInput" to InputController. Released, it springs back to the centre.
#include <glm/vec2.hpp>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/ui/layout.h"
#include "platform/ui/widgets.h"

namespace game {

class SteeringWheel : public engine::Behaviour {
 public:
  static constexpr float kDeadZonePixels = 20.f;  // drags this close to the centre do not turn

  engine::Ref<engine::SceneObject> UI_Element;  // the wheel picture, with an EventTrigger
  ui::Rect rectT;
  glm::vec2 centerPoint{0.f};  // screen pixels
  float maximumSteeringAngle = 200.f;
  float wheelReleasedSpeed = 200.f;  // degrees per second back to the centre
  float wheelAngle = 0.f;            // degrees, positive to the right
  float wheelPrevAngle = 0.f;
  bool wheelBeingHeld = false;
  engine::Ref<engine::SceneObject> InputController;  // receives "SetSteerInput"; may be empty

  float GetAngle() const { return wheelAngle; }
  float GetClampedValue() const {  // -1..1
    return maximumSteeringAngle > 0.f ? wheelAngle / maximumSteeringAngle : 0.f;
  }

  void PressEvent(const ui::PointerEvent& e);
  void DragEvent(const ui::PointerEvent& e);
  void ReleaseEvent(const ui::PointerEvent& e);

  void onCreated() override;
  void onStart() override;
  void onFrame() override;
  static void describe();

 private:
  float PointerAngle(glm::vec2 p) const;  // 0..180 from the screen's up direction
};

}  // namespace game
