/*
 * Registers the ads service and its test panel with the engine.
 */
#include "ads/register_ads.h"

#include "ads/ads_plugin_script.h"
#include "ads/demo_scene.h"

namespace game {

void RegisterAdsBehaviours() {
  AdsPluginScript::describe();
  DemoScene::describe();
}

}  // namespace game
