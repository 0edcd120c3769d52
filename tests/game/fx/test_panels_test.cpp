// The developer scene's immediate-mode panels over its scene controls: a press on a panel button
// is the panel's alone, a native alert blocks the panels beneath it, and the ads panel's rows
// stay clear of the tab bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/demo_scene.h"
#include "game/fx/fx_fixture.h"
#include "platform/engine/screen.h"
#include "platform/native_dialog/alert.h"
#include "platform/native_dialog/toast.h"
#include "platform/ui/gui.h"
#include "platform/ui/overlay_layout.h"
#include "platform/ui/pointers.h"
#include "platform/ui/ui_list.h"
#include "support/screen_sizes.h"
#include "support/ui_taps.h"

namespace {

class TestPanels : public fx_test::FxFixture {
 protected:
  // The screen size belongs to the whole process, so it is put back for the tests that follow.
  ~TestPanels() override { engine::Screen::setSize(1920, 1080); }
  void open() {
    std::string error;
    ASSERT_TRUE(engine->scenes().loadNow("TestPanels", &error)) << error;
    frames(2);
  }
  engine::SceneObject& canvas(const std::string& below) {
    return testing_support::ObjectAt(*engine, "/Canvas/" + below);
  }
  // findChild also reaches the path while it is hidden, which lets this answer false. The scene
  // must contain both objects.
  bool pathShown() { return engine->find("/Props")->findChild("ArrowPath")->shownInScene(); }
};

TEST_F(TestPanels, APanelButtonOverASceneButtonPressesOnlyThePanelButton) {
  // The panel's layout depends on the screen size, so the size is fixed to keep the two buttons
  // overlapping.
  engine::Screen::setSize(1920, 1080);
  open();
  ASSERT_TRUE(ui::tap(canvas("AdsTab")));
  frames(2);
  // The path toggle lies under the ads panel's "Destroy\nInterstitial".
  logs.clear();
  // False means that the press did not reach the scene button; it is still delivered, to the panel
  // button on top, as the log shows.
  EXPECT_FALSE(ui::tap(canvas("PathButton")));
  frames(2);
  EXPECT_TRUE(logs.containsText("landed on the panel button \"Destroy\nInterstitial\""));
  EXPECT_TRUE(logs.containsText("Destroy\nInterstitial does nothing")) << "the panel got it";
  EXPECT_FALSE(pathShown()) << "the scene button under it was not pressed";

  // Leaving the ads tab uncovers the button, and the same tap then works, so it was the panel that
  // stopped it before.
  ASSERT_TRUE(ui::tap(canvas("DialogsTab")));
  frames(2);
  EXPECT_TRUE(ui::tap(canvas("PathButton"))) << "uncovered again";
  frames(1);
  EXPECT_TRUE(pathShown());
}

TEST_F(TestPanels, AnAlertBlocksThePanelsBeneathItUntilAnswered) {
  open();
  ASSERT_TRUE(ui::tapGuiButton("Dialog Box With One Button"));
  frames(2);
  ASSERT_TRUE(native_dialog::topAlert());
  EXPECT_FALSE(ui::tapGuiButton("Short Toast"));
  // Gives a press that had slipped through time to raise its toast.
  frames(2);
  EXPECT_TRUE(native_dialog::activeToasts().empty());
  ASSERT_TRUE(ui::tapOverlay(ui::OverlayPart::AlertPositive));
  frames(1);
  EXPECT_FALSE(native_dialog::topAlert());
  EXPECT_TRUE(ui::tapGuiButton("Short Toast"));
  frames(2);
  // Exactly one: the press refused under the alert is not replayed once the alert closes.
  EXPECT_EQ(native_dialog::activeToasts().size(), 1u);
}

using testing_support::ScreenSize;

class TestPanelsOnScreens : public TestPanels, public ::testing::WithParamInterface<ScreenSize> {};

TEST_P(TestPanelsOnScreens, TheAdsPanelsRowsStayClearOfTheTabBar) {
  const auto [w, h] = GetParam();
  // Set before the scene opens, so that its first frames already run at this size.
  engine::Screen::setSize(w, h);
  open();
  ASSERT_TRUE(ui::tap(canvas("AdsTab")));
  frames(2);
  std::vector<ui::UiElement> list;
  ui::collectUi(*engine, glm::vec2(w, h), list);
  float tabTop = 0.f;  // from the bottom
  for (const char* tab : {"DialogsTab", "AdsTab", "MoveButton", "MenuButton"}) {
    const ui::UiElement* e = ui::findElement(list, canvas(tab));
    ASSERT_NE(e, nullptr) << tab;
    // Keeps the highest top edge of the four controls, so the tallest one sets the limit.
    tabTop = std::max(tabTop, e->rect.max.y);
  }
  // Panel rectangles count y from the top, while tabTop counts from the bottom, hence the
  // subtraction. On a screen 1080 high with tabs reaching up to 120, no row may end below 960.
  for (const auto& b : game::DemoScene::LayoutFor(w, h).buttons)
    EXPECT_LE(b.rect.y + b.rect.height, float(h) - tabTop) << b.label;
  // The first tap is made with the ads panel still open, so the panel must leave the tabs free to
  // press.
  for (const char* tab : {"DialogsTab", "AdsTab"}) EXPECT_TRUE(ui::tap(canvas(tab))) << tab;
}

INSTANTIATE_TEST_SUITE_P(Screens, TestPanelsOnScreens,
                         ::testing::ValuesIn(testing_support::kLandscapeScreens),
                         testing_support::ScreenSizeTestName);

}  // namespace
