/*
 * A GuiManager panel is shown on a headless engine, and its buttons are clicked by label. The
 * tests then read the results from the panel's size fields, the list of shown buttons, and the
 * toasts and alerts now active. Frames must run after a change of screen size or a click before
 * its effect is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fx/gui_manager.h"
#include "game/fx/fx_fixture.h"
#include "platform/engine/screen.h"
#include "platform/native_dialog/alert.h"
#include "platform/native_dialog/toast.h"
#include "platform/ui/gui.h"
#include "platform/ui/pointers.h"

namespace {

using game::GuiManager;

class FxGuiManager : public fx_test::FxFixture {
 protected:
  // The panel takes its sizes from the screen while frames run, so the screen size has to be set
  // before this call.
  GuiManager& addPanel() {
    auto& g = make("GuiManager").addComponent<GuiManager>();
    frames(2);
    return g;
  }
  void click(const std::string& label) {
    ui::clickGuiButton(label);
    frames(2);
  }
};

TEST_F(FxGuiManager, ButtonsAreSizedFromTheScreenWithIntegerDivisions) {
  struct Case {
    int width, height;
    float w, h;
  };
  // Width is half the screen less 20, height a fifth of the screen. 1921 / 2 gives 960 and so 940,
  // where a float division would give 940.5; 1081 / 5 gives 216, not 216.2.
  for (const Case c : {Case{1080, 1920, 520.f, 384.f}, Case{1080, 1081, 520.f, 216.f},
                       Case{1921, 1080, 940.f, 216.f}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    engine::Screen::setSize(c.width, c.height);
    auto& g = addPanel();
    EXPECT_EQ(g.ButtonWidth, c.w);
    EXPECT_EQ(g.ButtonHeight, c.h);
    // Leaves one panel at a time, so each case measures its own.
    engine->destroy(g.object());
    frames(1);
  }
}

TEST_F(FxGuiManager, ThePanelFollowsAScreenResizeOnTheNextFrame) {
  engine::Screen::setSize(1080, 1920);
  auto& g = addPanel();
  engine::Screen::setSize(720, 1280);
  frames(1);
  // 720 / 2 - 20 = 340 and 1280 / 5 = 256, from the new size after a single frame.
  EXPECT_EQ(g.ButtonWidth, 340.f);
  EXPECT_EQ(g.ButtonHeight, 256.f);
}

TEST_F(FxGuiManager, FiveButtonsInTwoColumnsAndThreeRows) {
  engine::Screen::setSize(1080, 1920);
  addPanel();
  EXPECT_EQ(
      ui::guiButtonsShown(),
      (std::vector<std::string>{"Short Toast", "Long Toast", "Dialog Box With One Button",
                                "Dialog Box With Two Buttons", "Dialog Box With Three Buttons"}));
  const auto b = GuiManager::Buttons(520.f, 384.f);
  // A gap of 10 surrounds the buttons. The second column starts at 10 + 520 + 10 = 540, the second
  // row at 10 + 384 + 10 = 404 and the third at 404 + 384 + 10 = 798.
  const float expected[5][2] = {{10, 10}, {540, 10}, {10, 404}, {540, 404}, {10, 798}};
  for (std::size_t i = 0; i < b.size(); ++i) {
    SCOPED_TRACE(b[i].label);
    EXPECT_EQ(b[i].rect.x, expected[i][0]);
    EXPECT_EQ(b[i].rect.y, expected[i][1]);
    EXPECT_EQ(b[i].rect.width, 520.f);
    EXPECT_EQ(b[i].rect.height, 384.f);
  }
}

TEST_F(FxGuiManager, ToastButtonsShowTheTestMessageShortAndLong) {
  addPanel();
  click("Short Toast");
  click("Long Toast");
  const auto toasts = native_dialog::activeToasts();
  ASSERT_EQ(toasts.size(), 2u);
  EXPECT_EQ(toasts[0].text, "Test Message");
  EXPECT_EQ(toasts[1].text, "Test Message");
  // The gap is about 1.5 s, and a little more because the long toast was clicked later. The loose
  // limit allows for those frames.
  EXPECT_GT(toasts[1].timeLeft - toasts[0].timeLeft, 1.0);  // 3.5 s against 2 s
  EXPECT_EQ(native_dialog::alertCount(), 0u);
}

TEST_F(FxGuiManager, DialogButtonsShowTheirDialogsWithTheFixedTexts) {
  struct Case {
    const char* label;
    std::vector<std::string> buttons;
    const char* icon;
    const char* tag;
  };
  addPanel();
  for (const Case& c :
       {Case{"Dialog Box With One Button", {"OK"}, "", "Tag 001"},
        Case{"Dialog Box With Two Buttons", {"Yes", "No"}, "test_dialog_icon", "Tag 002"},
        Case{"Dialog Box With Three Buttons",
             {"Yes", "No", "Neutral"},
             "test_dialog_icon",
             "Tag 003"}}) {
    SCOPED_TRACE(c.label);
    click(c.label);
    // Each dialog is closed at the end of its round, so the top alert here belongs to the button
    // just clicked.
    const auto top = native_dialog::topAlert();
    ASSERT_TRUE(top.has_value());
    EXPECT_EQ(top->title, "Test Title");
    EXPECT_EQ(top->message, "Test Message");
    EXPECT_EQ(top->buttons, c.buttons);
    EXPECT_EQ(top->iconName, c.icon);
    EXPECT_EQ(top->tag, c.tag);
    // Its buttons close only the dialog itself.
    const float scale = engine->clock().timeScale;
    // A copy of the whole store, so a button that saved anything under any key would show up as a
    // difference.
    const auto keysBefore = store.printLines();
    EXPECT_TRUE(ui::tapOverlay(ui::OverlayPart::AlertPositive));
    EXPECT_EQ(native_dialog::alertCount(), 0u);
    EXPECT_EQ(engine->clock().timeScale, scale);
    EXPECT_EQ(store.printLines(), keysBefore);
  }
}

}  // namespace
