#pragma once
// Turns its object about its own up axis at 30 degrees per second of game time.
#include "platform/engine/component.h"

namespace game {

class BusRotation : public engine::Behaviour {
 public:
  static constexpr float kDegreesPerSecond = 30.f;
  void onFrame() override;
  static void describe();
};

}  // namespace game
