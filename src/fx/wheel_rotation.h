#pragma once
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/object.h"

namespace game {

// Turns a model's four wheels about their own x axes at 1000 degrees per second of game time.
class wheelrotation : public engine::Behaviour {
 public:
  static constexpr float kDegreesPerSecond = 1000.f;
  engine::Ref<engine::SceneObject> wheelFR, wheelFL, wheelRR, wheelRL;

  void onFrame() override;
  static void describe();
};

}  // namespace game
