/*
 * Tests the demo panel in two parts: the button layout as a pure function of the screen size, and
 * the effect of pressing each button on the ads service. The action tests launch the game with
 * open(), add a panel of their own, and press buttons by their label text. Results are read from
 * the service, the SDK simulation, the toasts and the log, as the panel itself is not asked for
 * any state.
 */
#include "ads/demo_scene.h"

#include <gtest/gtest.h>

#include "ads/ads_plugin_script.h"
#include "platform/ads_sdk/ads_sdk.h"
#include "platform/consent/consent_dialog.h"
#include "platform/engine/screen.h"
#include "platform/native_dialog/toast.h"
#include "platform/ui/gui.h"
#include "support/ads_fixture.h"

using game::AdsPluginScript;
using game::DemoScene;

namespace {

// The order matters as well as the text: it is the drawing order and decides each button's column
// and row. The line breaks are part of the label and must be given when pressing a button.
const std::vector<std::string> kLabels = {
    "Request\nBanner",    "Hide\nBanner",          "Request\nInterstitial",
    "Show\nInterstitial", "Destroy\nInterstitial", "Request\nRewarded Ad",
    "Show\nRewarded Ad",  "Mediation Test Suit",   "Show\nChartBoost",
};

TEST(DemoSceneLayout, TwoColumnsOfFiveRowsFromTheScreenSize) {
  struct Case {
    int w, h;
    float font, bw, bh;
    float columns[2];
    float rows[5];
  } cases[] = {
      {1080, 1920, 37.f, 378.f, 288.f, {108.f, 594.f}, {96.f, 432.f, 768.f, 1104.f, 1440.f}},
      // A height that is no multiple of 20 keeps its fractions; the width alone sets the font.
      {1080,
       1081,
       37.f,
       378.f,
       162.15f,
       {108.f, 594.f},
       {54.05f, 243.225f, 432.4f, 621.575f, 810.75f}},
      {1000, 500, 35.f, 350.f, 75.f, {100.f, 550.f}, {25.f, 112.5f, 200.f, 287.5f, 375.f}},
  };
  for (const Case& c : cases) {
    const DemoScene::Layout l = DemoScene::LayoutFor(c.w, c.h);
    EXPECT_EQ(l.fontSize, c.font) << c.w << "x" << c.h;
    for (std::size_t i = 0; i < l.buttons.size(); ++i) {
      const auto& b = l.buttons[i];
      EXPECT_EQ(b.label, kLabels[i]);
      // The first column is filled before the second: index 6, "Show\nRewarded Ad", gives column 1
      // and row 1, so x 594 and y 432 in the first case. Nine buttons leave the last place of the
      // second column empty.
      const std::size_t column = i / 5, row = i % 5;
      EXPECT_FLOAT_EQ(b.rect.x, c.columns[column]) << c.h << " " << b.label;
      EXPECT_FLOAT_EQ(b.rect.y, c.rows[row]) << c.h << " " << b.label;
      EXPECT_FLOAT_EQ(b.rect.width, c.bw);
      EXPECT_FLOAT_EQ(b.rect.height, c.bh);
    }
  }
}

class DemoSceneActions : public testing_support::AdsFixture {
 protected:
  // Set before any panel exists, so its first layout already uses a known size.
  DemoSceneActions() { engine::Screen::setSize(1080, 1920); }
  AdsPluginScript& open() {
    AdsPluginScript& ads = start();
    panel = &engine->createObject("Panel").addComponent<DemoScene>();
    frames(2);
    return ads;
  }
  // The label has to match exactly. The two frames give the panel time to draw its buttons and act
  // on the click before the test looks at the result.
  void press(const std::string& label) {
    ui::clickGuiButton(label);
    frames(2);
  }
  // Null until open() has run; tests that call the panel directly must open it first.
  DemoScene* panel = nullptr;
};

TEST_F(DemoSceneActions, ItDrawsTheNineButtonsAndEachActsOnTheAdsService) {
  AdsPluginScript& ads = open();
  EXPECT_EQ(ui::guiButtonsShown(), kLabels);

  // Starts from a different corner, so finding TopLeft after the press proves that the button made
  // a new banner.
  ads.RequestBannerBottomRight();
  press("Request\nBanner");
  ASSERT_TRUE(ads.bannerView);
  EXPECT_EQ(ads.bannerView->position(), ads_sdk::AdPosition::TopLeft) << "replaces any banner";
  frames(60);
  ASSERT_EQ(ads_sdk::visibleBanners().size(), 1u);
  press("Hide\nBanner");
  EXPECT_TRUE(ads_sdk::visibleBanners().empty());

  const auto interstitials = requestsOf(ads_sdk::AdKind::Interstitial);
  // Destroying first guarantees that the show press finds nothing loaded, whatever the launch had
  // fetched.
  press("Destroy\nInterstitial");
  press("Show\nInterstitial");
  EXPECT_TRUE(logs.contains("Interstitial is not ready yet"));
  EXPECT_FALSE(ads_sdk::currentOverlay());
  press("Request\nInterstitial");
  EXPECT_EQ(requestsOf(ads_sdk::AdKind::Interstitial), interstitials + 1);
  frames(60);
  press("Show\nInterstitial");
  frames(2);
  ASSERT_TRUE(ads_sdk::currentOverlay());
  EXPECT_EQ(ads_sdk::currentOverlay()->kind, ads_sdk::AdKind::Interstitial);
  // The overlay is closed before the rewarded part begins. Any interstitial requested on closing
  // does not disturb the next count, which looks at rewarded requests alone.
  ads_sdk::closeOverlay();
  frames(2);

  const auto rewarded = requestsOf(ads_sdk::AdKind::Rewarded);
  press("Request\nRewarded Ad");
  EXPECT_EQ(requestsOf(ads_sdk::AdKind::Rewarded), rewarded + 1);
}

TEST_F(DemoSceneActions, ShowRewardedWithNothingLoadedToastsAndRequestsAgain) {
  // In place before open(), so the rewarded load made at launch fails as well; the other kinds
  // load as usual.
  ads_sdk::Simulation::setLoadScript(
      [](ads_sdk::AdKind kind, std::string_view, const ads_sdk::AdRequest&) {
        return kind == ads_sdk::AdKind::Rewarded
                   ? std::optional(ads_sdk::LoadOutcome::fail({"No fill", 3}))
                   : std::nullopt;
      });
  open();
  const auto rewarded = requestsOf(ads_sdk::AdKind::Rewarded);
  press("Show\nRewarded Ad");
  EXPECT_EQ(requestsOf(ads_sdk::AdKind::Rewarded), rewarded + 1);
  EXPECT_TRUE(logs.contains("Rewarded ad is not ready yet"));
  ASSERT_FALSE(native_dialog::activeToasts().empty());
  EXPECT_EQ(native_dialog::activeToasts().back().text,
            "Sorry! no Video is available Right Now Try again Later");
}

TEST_F(DemoSceneActions, TheLastTwoButtonsAreDrawnButDoNothing) {
  open();
  const auto requests = ads_sdk::Simulation::requests().size();
  logs.clear();
  press("Mediation Test Suit");
  press("Show\nChartBoost");
  // A second's worth of frames at 60 a second, so an effect that came late would still be caught.
  frames(60);
  EXPECT_EQ(ads_sdk::Simulation::requests().size(), requests);
  EXPECT_FALSE(ads_sdk::currentOverlay());
  EXPECT_FALSE(consent::consentDialogVisible());
  EXPECT_TRUE(logs.lines().empty());
}

// These two operations have no button among the nine, so they are called on the panel itself.
TEST_F(DemoSceneActions, ItsTwoOperationsOpenThePrivacyDialogAndRequestARectangle) {
  AdsPluginScript& ads = open();
  panel->ShowRectangleAd();
  ASSERT_TRUE(ads.rectangleAdBannerView);
  EXPECT_EQ(ads.rectangleAdBannerView->position(), ads_sdk::AdPosition::BottomLeft);
  EXPECT_EQ(ads.rectangleAdBannerView->size(), ads_sdk::AdSize::MediumRectangle());
  panel->OpenPricayPolicy();
  EXPECT_TRUE(consent::consentDialogVisible());
}

// Leaves out open(), which would launch the game and its ads service. The message quotes the label
// with its line break, and the request list can be checked for being empty because no launch has
// added to it.
TEST_F(DemoSceneActions, WithoutAnAdsServiceAPressIsLoggedAndSkipped) {
  engine->createObject("Panel").addComponent<DemoScene>();
  frames(2);
  press("Request\nBanner");
  EXPECT_TRUE(logs.contains("DemoScene: no ads service is running; Request\nBanner does nothing"));
  EXPECT_TRUE(ads_sdk::Simulation::requests().empty());
}

}  // namespace
