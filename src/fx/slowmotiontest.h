#pragma once
#include "platform/engine/component.h"

namespace game {

// Forces slow motion while it is in a scene: full speed becomes half speed on the next frame;
// a stopped clock (pause, end dialogs) is left alone.
class slowmotiontest : public engine::Behaviour {
 public:
  static constexpr float kSlowScale = 0.5f;
  void onStart() override;
  void onFrame() override;
  static void describe();
};

}  // namespace game
