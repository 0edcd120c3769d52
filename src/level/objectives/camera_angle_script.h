#pragma once
// A camera zone before a low bridge: the bus entering drops the vehicle camera's follow height.
#include "platform/engine/component.h"

namespace game {

class CameraAngleScript : public engine::Behaviour {
 public:
  static constexpr float kHeight = -5.f;
  void onTriggerEnter(physics::Collider& other) override;  // "sitcar" only
  static void describe();
};

}  // namespace game
