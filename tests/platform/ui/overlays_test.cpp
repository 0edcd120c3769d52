/*
 * Opens the terms dialog, full-screen ads, banners and toasts over a button that fills the screen,
 * and checks where their parts lie and who gets the pointer. A test asks ui::layoutOverlays for
 * the layout at a given screen size, reads rectangles from it and then presses there, or names a
 * part to ui::tapOverlay. Clicks on the button underneath show whether a press got through. A
 * layout is a snapshot, so a new one is needed after time passes or an overlay changes; the frame
 * counts assume 60 frames a second.
 */
#include "platform/ui/overlay_layout.h"

#include <gtest/gtest.h>

#include "platform/ads_sdk/ad_overlays.h"
#include "platform/ads_sdk/banner_view.h"
#include "platform/ads_sdk/overlay.h"
#include "platform/consent/terms_dialog.h"
#include "platform/consent/terms_overlay.h"
#include "platform/engine/log.h"
#include "platform/engine/main_queue.h"
#include "platform/engine/screen.h"
#include "platform/native_dialog/toast.h"
#include "platform/native_dialog/toast_overlay.h"
#include "platform/ui/pointers.h"
#include "platform/ui/ui_fixture.h"

namespace {

using ads_sdk::AdPosition;
using ads_sdk::AdSize;
using ui::OverlayPart;

class UiOverlays : public ui_test::UiFixture {
 protected:
  // A button under the middle of the screen, where the dialogs sit.
  UiOverlays()
      : canvas(makeCanvas()), middle(makeButton(canvas, "Middle", {960, 540}, {1920, 1080})) {}

  // The length goes both into the ad's description and to openOverlay, and the callback counts how
  // often the ad ends.
  void showInterstitial(double length = 5.0) {
    ads_sdk::detail::openOverlay(
        this, {ads_sdk::AdKind::Interstitial, "inter-unit", engine::mainQueue().now(), length},
        length, true, [this](bool) { ++adEnds; });
  }

  // Loading takes frames to finish, so this runs them until the banner is visible. The caller
  // keeps the returned pointer for as long as it needs the banner.
  std::shared_ptr<ads_sdk::BannerView> loadedBanner(AdSize size, AdPosition position) {
    auto b = ads_sdk::BannerView::create("banner-unit", size, position);
    b->load(ads_sdk::AdRequest{});
    EXPECT_TRUE(framesUntil([&] { return b->visible(); }));
    return b;
  }

  // Has to be declared before middle, whose initialiser builds the button on this canvas.
  engine::SceneObject& canvas;
  engine::SceneObject& middle;
  int adEnds = 0;
};

TEST_F(UiOverlays, TheTermsDialogIsAcceptedThroughThePointerAndBlocksTheUi) {
  int accepted = 0;
  std::vector<std::string> opened;
  // Collects the addresses in place of opening them, so the test can compare what was opened and
  // in which order.
  consent::setLinkOpener([&](const std::string& url) { opened.push_back(url); });
  consent::showTermsDialog("https://terms", "https://privacy", [&] { ++accepted; });

  engine::LogCapture log;
  EXPECT_FALSE(ui::tap(middle));
  EXPECT_TRUE(log.containsText("landed on the terms dialog"));
  const ui::OverlayLayout layout = ui::layoutOverlays({1920, 1080});
  const auto* terms = layout.find<consent::TermsLayout>();
  ASSERT_TRUE(terms);
  // A press on the panel outside its controls, and one that slides off the accept button.
  ui::pointerDown(1, terms->panel.min + glm::vec2(5.f));
  ui::pointerUp(1, terms->panel.min + glm::vec2(5.f));
  // Pressed on accept and released on the terms link, this must trigger neither: the dialog stays
  // up, and the exact list of opened links below would show an extra entry.
  ui::pointerDown(1, terms->accept.center());
  ui::pointerUp(1, terms->termsLink.center());
  EXPECT_TRUE(consent::termsDialogVisible());

  EXPECT_TRUE(ui::tapOverlay(OverlayPart::TermsLink));
  EXPECT_TRUE(ui::tapOverlay(OverlayPart::PrivacyLink));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://terms", "https://privacy"}));

  ui::pointerDown(2, terms->accept.center());
  ui::pointerUp(2, terms->accept.center());
  EXPECT_EQ(accepted, 1);
  EXPECT_FALSE(consent::termsDialogVisible());
  EXPECT_EQ(clicks["Middle"], 0);
  // Once the dialog is gone, a tap on its button reports failure and logs why.
  EXPECT_FALSE(ui::tapOverlay(OverlayPart::AcceptTerms));
  EXPECT_TRUE(log.contains("ui: tap on the terms dialog's accept button: it is not on screen"));
  EXPECT_TRUE(ui::tap(middle));  // the UI has the pointer again
}

TEST_F(UiOverlays, TheInterstitialsCloseControlComesAfterItsCountdown) {
  showInterstitial();
  const ui::OverlayLayout layout = ui::layoutOverlays({1920, 1080});
  const auto* ad = layout.find<ads_sdk::AdLayout>();
  ASSERT_TRUE(ad);
  EXPECT_FALSE(ad->closeShown);
  // Whole seconds left until the close control appears; until then a tap on that part fails.
  EXPECT_EQ(ad->closeCountdown, 3);
  const glm::vec2 close = ad->close.center();
  EXPECT_FALSE(ui::tapOverlay(OverlayPart::CloseAd));
  ui::pointerDown(1, close);  // where the close control will be: the ad takes it, nothing happens
  ui::pointerUp(1, close);
  EXPECT_TRUE(ads_sdk::currentOverlay());
  EXPECT_EQ(clicks["Middle"], 0);

  // The delay in frames, plus two so that the check does not fall right on the boundary.
  frames(int(ads_sdk::kInterstitialCloseDelay * 60) + 2);
  // The earlier layout would still say that the control is hidden, so a fresh one is taken.
  const ui::OverlayLayout later = ui::layoutOverlays({1920, 1080});
  ASSERT_TRUE(later.find<ads_sdk::AdLayout>());
  EXPECT_TRUE(later.find<ads_sdk::AdLayout>()->closeShown);
  EXPECT_TRUE(ui::tapOverlay(OverlayPart::CloseAd));
  EXPECT_FALSE(ads_sdk::currentOverlay());
  // Gives the ad's end callback a frame to arrive before it is counted.
  frames(1);
  EXPECT_EQ(adEnds, 1);
  EXPECT_EQ(clicks["Middle"], 0);
}

TEST_F(UiOverlays, TheRewardedVideoShowsItsProgressAndCanBeClosedAtOnce) {
  ads_sdk::detail::openOverlay(this,
                               {ads_sdk::AdKind::Rewarded, "rw", engine::mainQueue().now(), 10.0},
                               10.0, true, [](bool) {});
  frames(300);  // 5 s
  const ui::OverlayLayout l = ui::layoutOverlays({1920, 1080});
  const auto* ad = l.find<ads_sdk::AdLayout>();
  ASSERT_TRUE(ad);
  EXPECT_NEAR(ad->progress, 0.5f, 0.01f);
  // 300 frames are 5 of the 10 seconds. The tolerance of 0.02 s is just over one frame, 1/60 s.
  EXPECT_NEAR(ad->secondsLeft, 5.0, 0.02);
  EXPECT_TRUE(ui::tapOverlay(OverlayPart::CloseAd));
  EXPECT_FALSE(ads_sdk::currentOverlay());
}

TEST_F(UiOverlays, BannersSitAtTheirPositionsScaledWithTheScreen) {
  // At 3 pixels per dp, 320 x 50 becomes 960 x 150. Centred, x is (1920 - 960) / 2 = 480 and y is
  // (1080 - 150) / 2 = 465; at the top, y is 1080 - 150 = 930.
  struct Case {
    AdPosition position;
    glm::vec2 min;  // of a 320x50 banner on 1920x1080: 960x150 pixels
  } cases[] = {
      {AdPosition::Top, {480, 930}},    {AdPosition::Bottom, {480, 0}},
      {AdPosition::TopLeft, {0, 930}},  {AdPosition::TopRight, {960, 930}},
      {AdPosition::BottomLeft, {0, 0}}, {AdPosition::BottomRight, {960, 0}},
      {AdPosition::Center, {480, 465}},
  };
  for (const Case& c : cases) {
    auto b = loadedBanner(AdSize::Banner(), c.position);
    const ui::OverlayLayout layout = ui::layoutOverlays({1920, 1080});
    const auto banners = layout.all<ads_sdk::BannerLayout>();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0]->rect.min, c.min) << int(c.position);
    EXPECT_EQ(banners[0]->rect.size(), glm::vec2(960, 150));
    // Without the release the next row would find two banners where it expects one.
    b->release();
  }
  auto rect = ads_sdk::BannerView::create("rect", AdSize::MediumRectangle(), 40, 60);
  rect->load(ads_sdk::AdRequest{});
  ASSERT_TRUE(framesUntil([&] { return rect->visible(); }));
  const ui::OverlayLayout layout = ui::layoutOverlays({1280, 720});
  const auto banners = layout.all<ads_sdk::BannerLayout>();  // 2 px/dp
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_EQ(banners[0]->rect.size(), glm::vec2(600, 500));
  // The 300 x 250 dp rectangle doubles to 600 x 500, but the offsets 40 and 60 are not scaled. Its
  // lower edge is at 720 - 60 - 500 = 160, since the rectangle's y counts from the bottom.
  EXPECT_EQ(banners[0]->rect.min, glm::vec2(40, 720 - 60 - 500));  // x, y from the top-left
}

TEST_F(UiOverlays, ABannerTakesThePointerBeforeTheUi) {
  auto b = loadedBanner(AdSize::Banner(), AdPosition::Bottom);
  int opened = 0;
  b->onOpening.connect([&](void*, const ads_sdk::EventArgs&) { ++opened; });
  // Inside the banner, which covers x 480 to 1440 and y 0 to 150; onOpening counts the tap and the
  // button below gets none.
  ui::pointerDown(1, {960, 50});
  ui::pointerUp(1, {960, 50});
  frames(1);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(clicks["Middle"], 0);
  ui::pointerDown(1, {960, 500});  // above the banner: the UI's
  ui::pointerUp(1, {960, 500});
  EXPECT_EQ(clicks["Middle"], 1);
}

TEST_F(UiOverlays, ToastsFadeOutAndNeverTakeThePointer) {
  native_dialog::showToast("Saved", native_dialog::ToastLength::Short);
  frames(1);
  const ui::OverlayLayout l = ui::layoutOverlays({1920, 1080});
  const auto* shown = l.find<native_dialog::ToastsLayout>();
  ASSERT_TRUE(shown);
  ASSERT_EQ(shown->toasts.size(), 1u);
  EXPECT_FLOAT_EQ(shown->toasts[0].alpha, 1.f);
  // A toast does not make the layout modal, so the tap below still reaches the button while the
  // toast is showing.
  EXPECT_FALSE(ui::overlayModal(l));
  EXPECT_TRUE(ui::tap(middle));
  // 114 frames bring the toast to about 1.9 s: late enough to be fading, early enough that it is
  // still in the layout.
  frames(int(1.9 * 60));
  const ui::OverlayLayout later = ui::layoutOverlays({1920, 1080});
  shown = later.find<native_dialog::ToastsLayout>();
  ASSERT_TRUE(shown);
  ASSERT_EQ(shown->toasts.size(), 1u);
  EXPECT_LT(shown->toasts[0].alpha, 1.f);
}

// Layouts are reused from frame to frame; one still held shows what was up when it was made.
TEST_F(UiOverlays, ALayoutHeldAcrossFramesKeepsWhatItShowed) {
  // A long toast, because it has to outlast the ad's close delay and still be there beside the
  // second one.
  native_dialog::showToast("Saved", native_dialog::ToastLength::Long);
  showInterstitial();
  frames(1);
  const ui::OverlayLayout first = ui::layoutOverlays({1920, 1080});
  frames(int(ads_sdk::kInterstitialCloseDelay * 60) + 2);
  native_dialog::showToast("Bus bought", native_dialog::ToastLength::Long);
  const ui::OverlayLayout later = ui::layoutOverlays({1920, 1080});

  const auto* toastsThen = first.find<native_dialog::ToastsLayout>();
  const auto* toastsNow = later.find<native_dialog::ToastsLayout>();
  ASSERT_TRUE(toastsThen && toastsNow);
  // If the later call had reused the storage of the held layout, this one would show both toasts.
  ASSERT_EQ(toastsThen->toasts.size(), 1u);
  EXPECT_EQ(toastsThen->toasts[0].text, "Saved");
  EXPECT_FLOAT_EQ(toastsThen->toasts[0].alpha, 1.f);
  ASSERT_EQ(toastsNow->toasts.size(), 2u);
  EXPECT_EQ(toastsNow->toasts[1].text, "Bus bought");

  const auto* adThen = first.find<ads_sdk::AdLayout>();
  const auto* adNow = later.find<ads_sdk::AdLayout>();
  ASSERT_TRUE(adThen && adNow);
  EXPECT_FALSE(adThen->closeShown);
  EXPECT_EQ(adThen->closeCountdown, 3);
  EXPECT_TRUE(adNow->closeShown);
  EXPECT_EQ(adNow->closeCountdown, 0);
  // overlayAt answers from the layout it is given, not from the current state: the same spot is
  // plain ad in the old layout and the close control in the new one.
  EXPECT_EQ(ui::overlayAt(first, adThen->close.center()).part, OverlayPart::AdScreen);
  EXPECT_EQ(ui::overlayAt(later, adNow->close.center()).part, OverlayPart::CloseAd);
}

}  // namespace
