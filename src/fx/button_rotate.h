#pragma once
#include "platform/engine/component.h"

namespace game {

// Spins its object about its own depth (z) axis at 1000 degrees per second of game time.
class buttonRotate : public engine::Behaviour {
 public:
  static constexpr float kDegreesPerSecond = 1000.f;
  void onFrame() override;
  static void describe();
};

}  // namespace game
