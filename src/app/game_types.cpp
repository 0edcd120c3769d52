#include "app/game_types.h"

#include "ads/ads_plugin_script.h"
#include "app/splash.h"
#include "platform/ui/widgets.h"

namespace game {

void RegisterGameTypes() {
  ui::registerTypes();
  AdsPluginScript::describe();
  Splash::describe();
  Intro::describe();
}

}  // namespace game
