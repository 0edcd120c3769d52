#pragma once
#include "platform/engine/component.h"

namespace game {

// A developer block that moves along its own forward axis at 5 units/s while a button is held.
class movecube : public engine::Behaviour {
 public:
  static constexpr float kUnitsPerSecond = 5.f;
  bool isforward = false;

  void forwarddownclick() { isforward = true; }
  void forwardupclick() { isforward = false; }
  void onFrame() override;
  static void describe();
};

}  // namespace game
