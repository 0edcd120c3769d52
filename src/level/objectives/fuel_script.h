#pragma once
// A second, simpler fuel gauge: drains five times faster than the pickup handler's, refills on a
// fuel can it touches, and freezes the game while it is empty.
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/ui/widgets.h"

namespace game {

class FuelScript : public engine::Behaviour {
 public:
  static constexpr float kDrainPerSecond = 0.05f;  // a full gauge lasts 20 s

  engine::Ref<ui::Image> fuelimage;

  void onFrame() override;
  void onTriggerEnter(physics::Collider& other) override;
  static void describe();
};

}  // namespace game
