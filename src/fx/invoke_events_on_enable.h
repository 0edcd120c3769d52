#pragma once
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace game {

// Fires scene-bound events when its object is switched on (also when the scene creates it shown)
// and when it is switched off (also before it is destroyed).
class InvokeEventsOnEnable : public engine::Behaviour {
 public:
  engine::Event onEnableevent;
  engine::Event onDisableEvent;

  void onEnabled() override;
  void onDisabled() override;
  static void describe();
};

}  // namespace game
