#pragma once
// Camera zones around a low bridge: the bus ("sitcar") entering sets the vehicle camera's follow
// height, dropped before the bridge and put back to normal after it.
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

// Before the bridge.
class CameraAngleScript : public CameraHeightZone {
 public:
  static constexpr float kHeight = -5.f;
  CameraAngleScript() : CameraHeightZone(kHeight) {}
};

// After the bridge.
class OffRoundAngle : public CameraHeightZone {
 public:
  static constexpr float kHeight = 2.81f;
  OffRoundAngle() : CameraHeightZone(kHeight) {}
};

void DescribeCameraHeightZones();

}  // namespace game
