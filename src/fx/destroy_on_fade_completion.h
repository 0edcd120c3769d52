#pragma once
#include "platform/engine/component.h"

namespace game {

// Destroys its object when a Fade on it reports "FadeCompleted".
class DestroyOnFadeCompletion : public engine::Behaviour {
 public:
  void FadeCompleted();
  static void describe();
};

}  // namespace game
