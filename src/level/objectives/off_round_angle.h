#pragma once
// The camera zone after a low bridge: the bus entering puts the follow height back to normal.
#include "platform/engine/component.h"

namespace game {

class OffRoundAngle : public engine::Behaviour {
 public:
  static constexpr float kHeight = 2.81f;
  void onTriggerEnter(physics::Collider& other) override;  // "sitcar" only
  static void describe();
};

}  // namespace game
