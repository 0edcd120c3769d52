/*
 * Checks the alert dialogs that the game draws itself as an overlay above its UI.
 * showAlertDialog() puts a dialog on top of those already up, a press on a button closes the top
 * one and runs its callback, and the layout and drawing code show that same dialog. The tests
 * press either through ui::tapOverlay(), which goes by what is on screen, or directly through
 * pressAlertButton(). The dialogs are shared state outside the fixture, so it clears them before
 * and after each test.
 */
#include "platform/native_dialog/alert.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <memory>

#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/native_dialog/alert_overlay.h"
#include "platform/ui/draw_ui.h"
#include "platform/ui/install.h"
#include "platform/ui/overlay_layout.h"
#include "platform/ui/pointers.h"
#include "platform/ui/ui_fixture.h"

namespace {

using native_dialog::AlertButton;
using ui::OverlayPart;

class NativeAlert : public ui_test::UiFixture {
 protected:
  // The UI is installed before makeCanvas() runs because runtime is declared ahead of canvas.
  // Members are set up in the order of their declaration, so keep these two in place.
  NativeAlert() : runtime(ui::installUi(nullptr, *engine)), canvas(makeCanvas()) {
    native_dialog::resetAlerts();
    makeButton(canvas, "Under", {960, 540}, {1920, 1080});  // the game below the dialog
  }
  ~NativeAlert() override {
    // A dialog left open may hold a callback from recorder(), which points at this fixture, so the
    // dialogs go first.
    native_dialog::resetAlerts();
    runtime.reset();
  }

  // Writes down the tag and the number of the button, so the negative button of dialog "two" gives
  // "two:1". The callback captures this and must not outlive the fixture.
  native_dialog::AlertCallback recorder() {
    return [this](const std::string& tag, AlertButton b) {
      pressed.push_back(tag + ":" + std::to_string(int(b)));
    };
  }

  std::unique_ptr<ui::UiRuntime> runtime;
  engine::SceneObject& canvas;
  std::vector<std::string> pressed;
};

// The overloads differ in how many button texts come before the icon and the tag. The tag names
// the button count, which tells the tests which dialog answered. Any count other than 1 to 3 shows
// nothing.
void showWith(int buttons, const native_dialog::AlertCallback& cb) {
  if (buttons == 1) native_dialog::showAlertDialog("T", "M", "OK", "", "one", cb);
  if (buttons == 2) native_dialog::showAlertDialog("T", "M", "Yes", "No", "icon", "two", cb);
  if (buttons == 3)
    native_dialog::showAlertDialog("T", "M", "Yes", "No", "Later", "icon", "three", cb);
}

TEST_F(NativeAlert, EachButtonOfOneTwoAndThreeButtonDialogsClosesItAndCallsBack) {
  struct Case {
    int buttons;
    OverlayPart part;
    std::string expected;
  };
  for (const Case& c :
       {Case{1, OverlayPart::AlertPositive, "one:0"}, Case{2, OverlayPart::AlertPositive, "two:0"},
        Case{2, OverlayPart::AlertNegative, "two:1"},
        Case{3, OverlayPart::AlertPositive, "three:0"},
        Case{3, OverlayPart::AlertNegative, "three:1"},
        Case{3, OverlayPart::AlertNeutral, "three:2"}}) {
    SCOPED_TRACE(c.expected);
    pressed.clear();
    showWith(c.buttons, recorder());
    ASSERT_EQ(native_dialog::topAlert()->buttons.size(), std::size_t(c.buttons));
    EXPECT_TRUE(ui::tapOverlay(c.part));
    EXPECT_EQ(pressed, (std::vector<std::string>{c.expected}));
    EXPECT_EQ(native_dialog::alertCount(), 0u);
    // The button underneath fills the whole screen, so a tap that leaked through the dialog would
    // be counted wherever it landed.
    EXPECT_EQ(clicks["Under"], 0);  // the press never reached the game
  }
}

TEST_F(NativeAlert, AMissingButtonIsNotOnScreenAndCannotBePressed) {
  showWith(2, recorder());
  EXPECT_FALSE(ui::tapOverlay(OverlayPart::AlertNeutral));
  // The direct call skips the layout, so the check for a missing button has to exist there too. A
  // refused press leaves the dialog open and does not run the callback.
  EXPECT_FALSE(native_dialog::pressAlertButton(AlertButton::Neutral));
  EXPECT_TRUE(logs.contains("native_dialog: alert dialog \"two\" has no neutral button"));
  EXPECT_EQ(native_dialog::alertCount(), 1u);
  EXPECT_TRUE(pressed.empty());
  native_dialog::resetAlerts();
  // With nothing open, the press is refused with a different message, so the log tells the two
  // cases apart.
  EXPECT_FALSE(native_dialog::pressAlertButton(AlertButton::Positive));
  EXPECT_TRUE(logs.contains("native_dialog: no alert dialog is up for its positive button"));
}

TEST_F(NativeAlert, TheDialogIsModalAndTheButtonsSitInsideItsPanelNeutralLeftmost) {
  showWith(3, {});
  const ui::OverlayLayout l = ui::layoutOverlays({1920.f, 1080.f});
  const auto* alert = l.find<native_dialog::AlertLayout>();
  ASSERT_TRUE(alert);
  EXPECT_TRUE(ui::overlayModal(l));
  const auto& b = alert->buttons;
  ASSERT_EQ(b.size(), 3u);
  for (const auto& button : b) {
    EXPECT_GE(button.rect.min.x, alert->panel.min.x);
    EXPECT_LE(button.rect.max.x, alert->panel.max.x);
    EXPECT_GE(button.rect.min.y, alert->panel.min.y);
    // Hit testing at the middle of each button must find that same button, so what is laid out and
    // what reacts to a press agree.
    EXPECT_EQ(ui::overlayAt(l, button.rect.center()).part,
              button.button == AlertButton::Positive   ? OverlayPart::AlertPositive
              : button.button == AlertButton::Negative ? OverlayPart::AlertNegative
                                                       : OverlayPart::AlertNeutral);
  }
  // The list starts with the positive button, the reverse of the order on screen: b[2] is neutral
  // and sits leftmost.
  EXPECT_LT(b[2].rect.max.x, b[1].rect.min.x);  // neutral, negative, positive from the left
  EXPECT_LT(b[1].rect.max.x, b[0].rect.min.x);
  // Even this corner of the screen answers as the panel. That is how the dialog keeps presses away
  // from the game around it.
  EXPECT_EQ(ui::overlayAt(l, {5.f, 5.f}).part, OverlayPart::AlertPanel);
  ui::pointerDown(0, {5.f, 5.f});
  ui::pointerUp(0, {5.f, 5.f});
  EXPECT_EQ(clicks["Under"], 0);
  EXPECT_EQ(native_dialog::alertCount(), 1u);  // a press beside the buttons does not close it
}

TEST_F(NativeAlert, TheNewestDialogIsOnTopAndACallbackMayOpenTheNext) {
  native_dialog::showAlertDialog("First", "M", "OK", "", "first", recorder());
  native_dialog::showAlertDialog(
      "Second", "M", "OK", "", "second", [&](const std::string&, AlertButton) {
        // Runs while the press on "Second" is still being handled. Closing must take away "Second"
        // itself and not whatever is on top afterwards, or "Third" would vanish as soon as it
        // opened.
        pressed.push_back("second");
        native_dialog::showAlertDialog("Third", "M", "OK", "", "third", recorder());
      });
  EXPECT_EQ(native_dialog::topAlert()->title, "Second");
  EXPECT_TRUE(ui::tapOverlay(OverlayPart::AlertPositive));
  EXPECT_EQ(native_dialog::topAlert()->title, "Third");
  EXPECT_TRUE(ui::tapOverlay(OverlayPart::AlertPositive));
  EXPECT_TRUE(ui::tapOverlay(OverlayPart::AlertPositive));
  // "First" waited below the whole time and is reached last.
  EXPECT_EQ(pressed, (std::vector<std::string>{"second", "third:0", "first:0"}));
}

TEST_F(NativeAlert, DialogsWithoutTextAreRefusedWithAReason) {
  EXPECT_FALSE(native_dialog::showAlertDialog("", "", "OK", "", "empty"));
  // The empty second button text is refused rather than shown as a one-button dialog. The empty
  // icon after it is no problem, as the one-button dialogs here have none either.
  EXPECT_FALSE(native_dialog::showAlertDialog("T", "M", "Yes", "", "", "blank"));
  EXPECT_TRUE(native_dialog::showAlertDialog("", "Only a message", "OK", "", "bare"));
  EXPECT_TRUE(
      logs.contains("native_dialog: an alert dialog with no title and no message is not shown"));
  EXPECT_TRUE(logs.contains("native_dialog: alert dialog \"blank\" has a button with no text"));
  // Only the dialog with a message but no title was let in.
  EXPECT_EQ(native_dialog::alertCount(), 1u);
}

TEST_F(NativeAlert, IsDrawnOverTheWholeScreenWithItsIconTitleMessageAndButtons) {
  frames(1);  // one GUI frame: the context's shared draw data is set up
  auto draw = [] {
    // A draw list made outside an ImGui window starts with no clip rectangle and no texture. Both
    // must be pushed before anything is drawn. Each call builds a new list, so the vertex counts
    // of two calls can be compared.
    auto list = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
    list->_ResetForNewFrame();
    list->PushClipRectFullScreen();
    list->PushTextureID(ImGui::GetIO().Fonts->TexID);
    ui::drawOverlays(*list, 1920, 1080, nullptr);
    return list;
  };
  // With no dialog up, the overlays add no vertices, so the counts below come from the dialogs
  // alone.
  EXPECT_EQ(draw()->VtxBuffer.Size, 0);
  showWith(1, {});
  const int plain = draw()->VtxBuffer.Size;
  native_dialog::resetAlerts();
  showWith(3, {});
  const auto list = draw();
  float minX = 1e9f, maxX = -1e9f;
  for (const ImDrawVert& v : list->VtxBuffer) {
    minX = std::min(minX, v.pos.x);
    maxX = std::max(maxX, v.pos.x);
  }
  // Only the dimmed background reaches both side edges. The 2 pixels of slack leave room for
  // softened edges.
  EXPECT_NEAR(maxX - minX, 1920.f, 2.f);   // the dimmed screen behind the panel
  EXPECT_GT(plain, 40);                    // the panel and its texts
  EXPECT_GT(list->VtxBuffer.Size, plain);  // the icon and two more buttons
}

}  // namespace
