#include "platform/vehicle/wheel_visuals.h"

#include "platform/engine/object.h"
#include "platform/vehicle/vehicle_controller.h"

namespace vehicle {

void WheelVisuals::onStart() {
  for (std::size_t i = 0; i < rest_.size() && i < wheels.size(); ++i)
    if (engine::SceneObject* w = wheels[i].get()) rest_[i] = w->transform().localRotation;
}

void WheelVisuals::onFrame() {
  const VehicleController* v = object().getComponent<VehicleController>();
  if (!v) return;
  const glm::vec3 up(0.f, 1.f, 0.f);
  for (std::size_t i = 0; i < rest_.size() && i < wheels.size(); ++i) {
    engine::SceneObject* w = wheels[i].get();
    if (!w) continue;
    const float steer = i < 2 ? v->wheelSteerAngle() : 0.f;
    // The drawn wheel is a cylinder laid on its side: its own Y axis is the axle.
    const glm::quat spin =
        glm::angleAxis(glm::radians(-v->wheelSpinAngle(static_cast<int>(i))), up);
    w->transform().localRotation = glm::angleAxis(glm::radians(steer), up) * rest_[i] * spin;
  }
}

}  // namespace vehicle
