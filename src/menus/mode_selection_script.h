#pragma once
#include "platform/engine/component.h"

namespace game {

// The mode screen: stores the chosen mode in "SelectedMode" (1 free, 2 time trial, 3 arcade)
// and opens the level selection at once; the back button returns to the main menu.
class ModeSelectionScript : public engine::Behaviour {
 public:
  void FreeModeClicked();
  void TimeTrialModeClicked();
  void ArcadeModeClicked();
  void backbuttonclicked();
  static void describe();

 private:
  void Choose(int mode);
};

}  // namespace game
