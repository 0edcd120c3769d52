/*
 * Opens the bus shop from its asset file and lets tests press its controls, read its labels and
 * see which bus is on display. The scene has to be opened first, because the helpers look things
 * up in the running engine and not in anything kept here.
 */
#include "game/menus/shop_fixture.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "ads/ads_plugin_script.h"
#include "platform/ads_sdk/ad_types.h"
#include "platform/engine/engine.h"
#include "platform/ui/widgets.h"

namespace testing_support {

void ShopFixture::openShop() {
  std::ifstream in(COACHLINE_ASSET_DIR "/scenes/BusSelection.json");
  std::stringstream json;
  json << in.rdbuf();
  writeScene("Level1", R"({ "scene": "Level1", "objects": [] })");
  openSceneWithAds("BusSelection", json.str());
}

game::BusSelectionScriptNew& ShopFixture::shop() {
  auto* s = engine::findObjectOfType<game::BusSelectionScriptNew>();
  // The result is a reference, so a missing script has to end in an exception.
  if (!s) throw std::runtime_error("no shop in the scene");
  return *s;
}

engine::SceneObject& ShopFixture::at(std::string_view canvasPath) {
  return ObjectAt(*engine, "/Canvas/" + std::string(canvasPath));
}

void ShopFixture::press(std::string_view canvasPath) {
  Tap(at(canvasPath), canvasPath);
  frames(1);
}

std::string ShopFixture::cashLabel() {
  return at("CashPanel/CashText").getComponent<ui::Text>()->text;
}

std::string ShopFixture::priceLabel() {
  return at("BusPrice").getComponent<ui::Text>()->text;
}

bool ShopFixture::busOnShow(int bus) {
  engine::SceneObject* cars = engine->find("/Cars");
  if (!cars) return false;
  for (int n = 1; n <= 5; ++n) {
    // Display objects are numbered four higher than buses: bus 1 is Bus5 and bus 5 is Bus9. A
    // missing one fails the check.
    engine::SceneObject* o = cars->findChild("Bus" + std::to_string(n + 4));
    if (!o || o->shownSelf() != (n == bus)) return false;
  }
  return true;
}

void ShopFixture::fireReward() {
  game::AdsPluginScript* ads = game::AdsPluginScript::Instance();
  // A failed assertion leaves just this helper; the calling test runs on.
  ASSERT_NE(ads, nullptr);
  ads->HandleUserEarnedReward(nullptr, ads_sdk::Reward{10.0, "coins"});
}

}  // namespace testing_support
