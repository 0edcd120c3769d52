#pragma once
// A camera zone: the bus ("sitcar") entering sets the vehicle camera's follow height.
#include "platform/engine/component.h"

namespace game {

class CameraHeightZone : public engine::Behaviour {
 public:
  void onTriggerEnter(physics::Collider& other) override;

 protected:
  explicit CameraHeightZone(float height) : height_(height) {}

 private:
  float height_;
};

}  // namespace game
