/*
 * Draws the ads test panel and carries out its presses. Each onGui pass computes the layout, draws
 * the buttons and hands the index of a pressed one to Press, which calls the matching operation on
 * the running AdsPluginScript. That index ties the steps together: it picks the label, the cell
 * and the case in Press, so reordering the labels means reordering the cases.
 */
#include "ads/demo_scene.h"

#include <cmath>
#include <string>

#include "ads/ads_plugin_script.h"
#include "platform/engine/log.h"
#include "platform/engine/screen.h"
#include "platform/engine/type_registry.h"

namespace game {
namespace {

constexpr std::array<std::string_view, 9> kLabels = {
    "Request\nBanner",    "Hide\nBanner",          "Request\nInterstitial",
    "Show\nInterstitial", "Destroy\nInterstitial", "Request\nRewarded Ad",
    "Show\nRewarded Ad",  "Mediation Test Suit",   "Show\nChartBoost",
};
// Fractions of the screen height. Buttons are 0.15 high, so neighbouring rows stay 0.025 apart.
constexpr std::array<double, 5> kRowTops = {0.05, 0.225, 0.4, 0.575, 0.75};
constexpr std::array<double, 2> kColumnLefts = {0.1, 0.55};

// Returns null after logging the skipped action, so callers only need to test the pointer.
AdsPluginScript* service(std::string_view what) {
  AdsPluginScript* ads = AdsPluginScript::Instance();
  if (!ads)
    engine::log("DemoScene: no ads service is running; " + std::string(what) + " does nothing");
  return ads;
}

}  // namespace

DemoScene::Layout DemoScene::LayoutFor(int width, int height) {
  const double w = width, h = height;
  Layout l;
  l.fontSize = float(std::floor(w * 0.035));
  for (std::size_t i = 0; i < kLabels.size(); ++i) {
    // Fills the left column downwards before the right one. Button 7 gets column 1, row 2; at
    // 1280x720 its corner is (704, 288) and its size 448 by 108.
    const std::size_t column = i / kRowTops.size(), row = i % kRowTops.size();
    l.buttons[i] = {kLabels[i],
                    ui::GuiRect{float(kColumnLefts[column] * w), float(kRowTops[row] * h),
                                float(0.35 * w), float(0.15 * h)}};
  }
  return l;
}

void DemoScene::onGui() {
  const Layout l = LayoutFor(engine::Screen::width(), engine::Screen::height());
  for (std::size_t i = 0; i < l.buttons.size(); ++i)
    if (ui::guiButton(l.buttons[i].label, l.buttons[i].rect, l.fontSize)) Press(i);
}

void DemoScene::Press(std::size_t button) {
  if (button >= 7) return;  // "Mediation Test Suit" and "Show\nChartBoost" are drawn only
  AdsPluginScript* ads = service(kLabels[button]);
  if (!ads) return;
  switch (button) {
    case 0:
      ads->RequestBannerTopLeft();
      break;
    case 1:
      ads->HideBanner();
      break;
    case 2:
      ads->RequestInterstitial();
      break;
    case 3:
      ads->ShowInterstitial();
      break;
    case 4:
      ads->DestroyInterstitial();
      break;
    case 5:
      ads->CreateAndLoadRewardedAd();
      break;
    case 6:
      ads->ShowRewardedAd();
      break;
    default:
      break;
  }
}

void DemoScene::OpenPricayPolicy() {
  if (AdsPluginScript* ads = service("OpenPricayPolicy")) ads->ShowPrivacyDialog();
}

void DemoScene::ShowRectangleAd() {
  if (AdsPluginScript* ads = service("ShowRectangleAd"))
    ads->RequestRectangle(ads_sdk::AdPosition::BottomLeft);
}

void DemoScene::describe() {
  engine::describeType<DemoScene>("DemoScene")
      .op("OpenPricayPolicy", &DemoScene::OpenPricayPolicy)
      .op("ShowRectangleAd", &DemoScene::ShowRectangleAd);
}

}  // namespace game
