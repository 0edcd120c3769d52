/*
 * Runs the two screens ahead of the main menu. Splash requests its ads, then waits on a timer
 * before loading; Intro waits for its button.
 */
#include "menus/splash.h"

#include "ads/ads_plugin_script.h"
#include "game_state/scene_names.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/screen.h"

namespace game {

void Splash::onStart() {
  // Without an ads instance the splash still runs its course and only the preloading is skipped.
  if (AdsPluginScript* ads = AdsPluginScript::Instance()) {
    ads->RequestInterstitial();
    ads->CreateAndLoadRewardedAd();
  }
  engine::Screen::setSleepTimeout(engine::Screen::kNeverSleep);
  // The text has to match the op name given in describe().
  invoke("LoadSplash", kSplashSeconds);
}

void Splash::LoadSplash() {
  auto load = object().engine().scenes().loadInBackground(scenes::kMainMenu);
  load->setAllowActivation(true);
}

void Splash::describe() {
  engine::describeType<Splash>("Splash").op("LoadSplash", &Splash::LoadSplash);
}

void Intro::IntroOK() {
  object().engine().scenes().load(scenes::kMainMenu);
}

void Intro::describe() {
  engine::describeType<Intro>("Intro").op("IntroOK", &Intro::IntroOK);
}

}  // namespace game
