#pragma once
// The HUD's horn: pressed, the bus being driven sounds its horn until the press ends. A button
// that goes out of sight while held lets go of the horn.
#include "platform/engine/component.h"

namespace game {

class HornButton : public engine::Behaviour {
 public:
  void HornDown();
  void HornUp();
  void onDisabled() override;
  static void describe();

 private:
  bool held_ = false;
};

}  // namespace game
