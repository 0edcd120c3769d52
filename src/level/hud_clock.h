#pragma once
// The trial clock on the HUD, where no gate or beam of the track can hide it: the same text as
// the clock standing in the level, shown only in levels that carry one. The 3D clock stays.
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/ui/widgets.h"

namespace game {

class HudClock : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> panel;  // shown while the level has a running clock
  engine::Ref<ui::Text> clockText;

  void onFrame() override;
  static void describe();
};

}  // namespace game
