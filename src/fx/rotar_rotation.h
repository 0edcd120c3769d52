#pragma once
#include "platform/engine/component.h"

namespace game {

// Spins a rotor about its own forward (z) axis; its start sets `speed` to 1280 degrees/s.
class rotarRotation : public engine::Behaviour {
 public:
  static constexpr float kStartSpeed = 1280.f;
  float speed = 0.f;  // degrees per second of game time

  void onStart() override;
  void onFrame() override;
  static void describe();
};

}  // namespace game
