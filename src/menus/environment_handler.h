#pragma once
#include "platform/engine/component.h"

namespace game {

// The environment screen: records the pressed button's index in GameConstants::enviormentNo
// and opens the bus shop at once; the back button returns to the main menu. No click sound.
class EnvironmentHandler : public engine::Behaviour {
 public:
  void EnvironmentButtonClicked(int index);  // stored as given, no range test
  void BackButtonClicked();
  static void describe();
};

}  // namespace game
