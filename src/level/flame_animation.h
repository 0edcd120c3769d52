#pragma once
// A four-frame flame on the HUD: off for one frame time, then the four pictures in turn, over
// and over on game time (it stands still while the level is frozen).
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/ui/widgets.h"

namespace game {

class FlameAnimation : public engine::Behaviour {
 public:
  std::string flame1, flame2, flame3, flame4;  // pictures, shown in this order
  engine::Ref<ui::Image> Flame;
  float time = 0.03f;  // seconds per frame

  void onEnabled() override;
  void onStart() override;
  static void describe();

 private:
  engine::Routine Loop();
  bool started_ = false;
};

}  // namespace game
