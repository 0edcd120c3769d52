#pragma once
#include "platform/engine/component.h"

namespace game {

// The splash screen: preloads an interstitial and a rewarded ad, keeps the screen on, and 3.5 s
// later replaces itself with the main menu by a background load.
class Splash : public engine::Behaviour {
 public:
  static constexpr float kSplashSeconds = 3.5f;
  void onStart() override;
  static void describe();

 private:
  void LoadSplash();
};

// The intro screen: its OK button opens the main menu.
class Intro : public engine::Behaviour {
 public:
  void IntroOK();
  static void describe();
};

}  // namespace game
