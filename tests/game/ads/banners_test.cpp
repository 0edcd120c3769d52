/*
 * Checks the banner and the medium rectangle that the ads service keeps in two separate slots,
 * each replaced by a new request of its own sort. Tests start from begin(), which settles the main
 * menu and empties the log, then call the service and run loaded() so that pending loads finish.
 * What is on screen is read from the SDK simulation and compared by pointer with the service's own
 * views, which tells a banner brought back from a new one that looks the same.
 */
#include <gtest/gtest.h>

#include "ads/ads_plugin_script.h"
#include "ads/medaition_setting.h"
#include "platform/ads_sdk/ads_sdk.h"
#include "platform/engine/type_registry.h"
#include "platform/ui/overlay_layout.h"
#include "platform/ui/pointers.h"
#include "support/ads_fixture.h"

using ads_sdk::AdPosition;
using ads_sdk::AdSize;
using game::AdsPluginScript;

namespace {

class Banners : public testing_support::AdsFixture {
 protected:
  void loaded() { frames(60); }  // past the stand-in's latency
  // In the main menu, whose own top-right banner has loaded: no scene change of its own to come.
  AdsPluginScript& begin() {
    AdsPluginScript& ads = start();
    std::string error;
    EXPECT_TRUE(engine->scenes().loadNow("MainMenu", &error)) << error;
    loaded();
    // Drops the lines from the launch and the menu, so the exact counts in the tests cover only
    // what they do themselves.
    logs.clear();
    return ads;
  }
  static std::vector<std::shared_ptr<ads_sdk::BannerView>> onScreen() {
    return ads_sdk::visibleBanners();
  }
  // Rectangles are requested as the Banner kind as well, so this fails them too. Returning nullopt
  // leaves the other kinds to the simulation's default.
  static void failEveryBannerLoad() {
    ads_sdk::Simulation::setLoadScript(
        [](ads_sdk::AdKind kind, std::string_view, const ads_sdk::AdRequest&) {
          return kind == ads_sdk::AdKind::Banner
                     ? std::optional(ads_sdk::LoadOutcome::fail({"No fill", 3}))
                     : std::nullopt;
        });
  }
};

TEST_F(Banners, EachRequestReplacesTheBannerWithOneAtItsPosition) {
  AdsPluginScript& ads = begin();
  // Pairs each request method with the position it must produce. The cases share one service, so
  // every request after the first also has to replace the banner of the case before.
  const struct {
    void (AdsPluginScript::*request)();
    AdPosition position;
  } cases[] = {
      {&AdsPluginScript::RequestBannerTop, AdPosition::Top},
      {&AdsPluginScript::RequestBannerTopLeft, AdPosition::TopLeft},
      {&AdsPluginScript::RequestBannerTopRight, AdPosition::TopRight},
      {&AdsPluginScript::RequestBannerBottomLeft, AdPosition::BottomLeft},
      {&AdsPluginScript::RequestBannerBottomRight, AdPosition::BottomRight},
      {&AdsPluginScript::RequestBannerBottom, AdPosition::Bottom},
  };
  std::shared_ptr<ads_sdk::BannerView> previous;
  int n = 0;
  for (const auto& c : cases) {
    const auto before = requestsOf(ads_sdk::AdKind::Banner, game::MedaitionSetting::BannerId());
    logs.clear();
    (ads.*c.request)();
    // This line is written when the request is made, whatever becomes of the load; the SDK's own
    // loaded event is the one checked after the wait.
    EXPECT_EQ(logs.count("**************Baner Loaded*************"), 1) << "at the request";
    EXPECT_FALSE(logs.contains("HandleAdLoaded event received")) << "before anything loaded";
    EXPECT_EQ(requestsOf(ads_sdk::AdKind::Banner, game::MedaitionSetting::BannerId()), before + 1);
    EXPECT_EQ(lastNpa(), "0");
    // The first pass has no earlier view to check. Whatever was on screen before it is covered by
    // the count of one visible banner after loading.
    if (previous) {
      EXPECT_FALSE(previous->visible()) << "the old banner is released at once";
    }
    loaded();
    EXPECT_EQ(logs.count("HandleAdLoaded event received"), 1);
    const auto shown = onScreen();
    ASSERT_EQ(shown.size(), 1u) << "only the newest, case " << n;
    EXPECT_EQ(shown[0], ads.bannerView);
    EXPECT_EQ(shown[0]->position(), c.position) << n;
    EXPECT_EQ(shown[0]->size(), AdSize::Banner());
    // Holding the pointer keeps the replaced view alive, so the next pass can still ask whether it
    // is visible.
    previous = ads.bannerView;
    ++n;
  }
}

TEST_F(Banners, HideThenShowBringsBackTheSameBannerWithoutANewRequest) {
  AdsPluginScript& ads = begin();
  ads.HideBanner();  // none yet: nothing happens
  ads.ShowBanner();
  ads.RequestBannerTopRight();
  loaded();
  const auto banner = ads.bannerView;
  // The total over all ad kinds, so a request of any sort made by hiding or showing would be
  // noticed.
  const auto requests = ads_sdk::Simulation::requests().size();
  ads.HideBanner();
  EXPECT_TRUE(onScreen().empty());
  ads.ShowBanner();
  ASSERT_EQ(onScreen().size(), 1u);
  EXPECT_EQ(onScreen()[0], banner);
  EXPECT_EQ(onScreen()[0]->position(), AdPosition::TopRight);
  EXPECT_EQ(ads_sdk::Simulation::requests().size(), requests);
}

TEST_F(Banners, AFailedLoadLogsTheErrorAndShowsNothing) {
  AdsPluginScript& ads = begin();
  failEveryBannerLoad();
  ads.RequestBannerBottom();
  ads.RequestRectangle(AdPosition::Center);
  loaded();
  // Two views were requested but only the banner request writes this line, and it does so even
  // though the load then fails.
  EXPECT_EQ(logs.count("**************Baner Loaded*************"), 1);
  EXPECT_EQ(logs.count("HandleFailedToReceiveAd event received with message: No fill (code 3)"), 2)
      << "the banner's and the rectangle's";
  EXPECT_TRUE(onScreen().empty());
  EXPECT_FALSE(ads.isRectangleLoaded);
  const auto requests = ads_sdk::Simulation::requests().size();
  // Twice the wait that loaded() uses, long enough for a delayed retry to show up in the count.
  frames(120);
  EXPECT_EQ(ads_sdk::Simulation::requests().size(), requests) << "no retry";
}

TEST_F(Banners, TheRectangleLivesBesideTheBannerUntilItIsReleased) {
  AdsPluginScript& ads = begin();
  ads.RequestBannerTop();
  ads.RequestRectangle(AdPosition::BottomLeft);
  EXPECT_FALSE(ads.isRectangleLoaded);
  // The rectangle has an ad unit id of its own, which is how its requests are told apart from the
  // banner's within the same kind.
  EXPECT_EQ(requestsOf(ads_sdk::AdKind::Banner, game::MedaitionSetting::RectangleId()), 1u);
  loaded();
  EXPECT_TRUE(ads.isRectangleLoaded);
  ASSERT_EQ(onScreen().size(), 2u);
  EXPECT_EQ(ads.rectangleAdBannerView->size(), AdSize::MediumRectangle());
  EXPECT_EQ(ads.rectangleAdBannerView->position(), AdPosition::BottomLeft);

  ads.HideBanner();
  ASSERT_EQ(onScreen().size(), 1u) << "hiding the banner leaves the rectangle";
  EXPECT_EQ(onScreen()[0], ads.rectangleAdBannerView);

  const auto first = ads.rectangleAdBannerView;
  ads.RequestRectangle(AdPosition::TopRight);  // replaces and releases the first
  loaded();
  EXPECT_FALSE(first->visible());
  ASSERT_EQ(onScreen().size(), 1u);
  EXPECT_EQ(onScreen()[0]->position(), AdPosition::TopRight);

  // Hiding a rectangle releases it, unlike hiding a banner, so the show call that follows has
  // nothing to bring back. ShowBanner() then restores the banner hidden earlier, which is the
  // single view expected.
  ads.HideRectangleAd();
  ads.ShowRectangleAd();
  ads.ShowBanner();
  loaded();
  ASSERT_EQ(onScreen().size(), 1u) << "a released rectangle never comes back";
  EXPECT_EQ(onScreen()[0], ads.bannerView);
  // The flag therefore says that a rectangle has loaded at some time, not that one is on screen
  // now.
  EXPECT_TRUE(ads.isRectangleLoaded) << "never set back";
  ads.HideRectangleAd();  // nothing left: nothing happens
}

// The same service reference is used after two scene loads, so the test also depends on the
// service outliving the scene it started in. Splash leaves the banner visible; Level1 hides it but
// keeps the view.
TEST_F(Banners, ABannerStaysOnScreenAcrossSceneChangesUntilALevelHidesIt) {
  AdsPluginScript& ads = begin();
  ads.RequestBannerBottomLeft();
  loaded();
  std::string error;
  ASSERT_TRUE(engine->scenes().loadNow("Splash", &error)) << error;
  frames(5);
  EXPECT_EQ(activeScene(), "Splash");
  ASSERT_EQ(onScreen().size(), 1u);
  EXPECT_EQ(onScreen()[0], ads.bannerView);
  ASSERT_TRUE(engine->scenes().loadNow("Level1", &error)) << error;
  frames(5);
  EXPECT_TRUE(onScreen().empty()) << "the level hides it";
  EXPECT_TRUE(ads.bannerView) << "hidden, not released";
}

TEST_F(Banners, TappingABannerReportsOpenedThenClosed) {
  AdsPluginScript& ads = begin();
  ads.RequestBannerBottom();
  loaded();
  ASSERT_TRUE(ui::tapOverlay(ui::OverlayPart::Banner));
  frames(2);
  EXPECT_EQ(logs.count("HandleAdOpened event received"), 1);
  EXPECT_EQ(logs.count("HandleAdClosed event received"), 1);
  // Both views are tapped through the same overlay part, so the banner is hidden first to make
  // sure the second tap lands on the rectangle. The log is not cleared in between, hence the
  // totals of 2.
  ads.HideBanner();
  ads.RequestRectangle(AdPosition::Center);
  loaded();
  ASSERT_TRUE(ui::tapOverlay(ui::OverlayPart::Banner));
  frames(2);
  EXPECT_EQ(logs.count("HandleAdOpened event received"), 2) << "the rectangle's, same text";
  EXPECT_EQ(logs.count("HandleAdClosed event received"), 2);
}

// Goes through the type registry by operation name with a plain integer, as a scene binding does,
// instead of calling the method directly. The number 5 must arrive as BottomRight.
TEST_F(Banners, SceneBindingsPassTheSdksPositionNumber) {
  AdsPluginScript& ads = begin();
  const engine::OperationInfo* op =
      engine::typeOf<AdsPluginScript>()->findOperation("RequestRectangle");
  ASSERT_TRUE(op);
  std::string error;
  ASSERT_TRUE(engine::callOperation(*op, ads, engine::Value{5}, &error)) << error;
  ASSERT_TRUE(ads.rectangleAdBannerView);
  EXPECT_EQ(ads.rectangleAdBannerView->position(), AdPosition::BottomRight);
  const auto kept = ads.rectangleAdBannerView;
  // The values just outside the range 0 to 6. The call itself still succeeds, because the
  // operation does the rejecting and reports it in the log.
  for (int bad : {-1, 7}) {
    ASSERT_TRUE(engine::callOperation(*op, ads, engine::Value{bad}, &error)) << error;
    EXPECT_TRUE(logs.contains("RequestRectangle: position " + std::to_string(bad) +
                              " is not one of the SDK's 0..6; nothing requested"));
  }
  EXPECT_EQ(ads.rectangleAdBannerView, kept) << "a bad number leaves the rectangle alone";
  // Custom is refused in the same way when passed directly as an enum value.
  ads.RequestRectangle(AdPosition::Custom);
  EXPECT_EQ(ads.rectangleAdBannerView, kept);
}

}  // namespace
