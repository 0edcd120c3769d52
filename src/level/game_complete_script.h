#pragma once
// The buttons of the level-complete dialog: the next level, or home. The payment and the unlock
// have already happened when the dialog opened.
#include "platform/engine/component.h"

namespace game {

class GameCompleteScript : public engine::Behaviour {
 public:
  void NextButtonClicked();  // "CurrentLevel" + 1, then that level (the main menu after 15)
  void HomeButtonClicked();  // the main menu, no interstitial
  static void describe();
};

}  // namespace game
