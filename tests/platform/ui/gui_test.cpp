/*
 * Runs an onGui panel in headless frames and checks that its buttons are listed in drawing order
 * and can be clicked by label. A click request only names a button; it takes effect when frames
 * run and the panel draws that label, so the counters are read after frames().
 */
#include "platform/ui/gui.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include "platform/engine/log.h"
#include "platform/engine/screen.h"
#include "platform/ui/install.h"
#include "platform/ui/ui_fixture.h"

namespace {

// A test panel as the game's are written: two buttons laid out from the screen size.
class Panel : public engine::Behaviour {
 public:
  void onGui() override {
    display = ImGui::GetIO().DisplaySize;
    // At the test's width of 1080, w is 520: the first button spans x 10..530 and the second
    // 540..1060.
    const float w = float(engine::Screen::width()) / 2.f - 20.f;
    if (ui::guiButton("Short Toast", {10, 10, w, 100})) ++shortClicks;
    if (ui::guiButton("Long\nToast", {w + 20, 10, w, 100}, 37.f)) ++longClicks;
  }
  ImVec2 display;
  int shortClicks = 0;
  int longClicks = 0;
};

class UiGui : public ui_test::UiFixture {
 protected:
  UiGui() : runtime(ui::installUi(nullptr, *engine)) {}
  ~UiGui() override { runtime.reset(); }
  std::unique_ptr<ui::UiRuntime> runtime;
};

TEST_F(UiGui, PanelsRunInAHeadlessFrameAndTheirButtonsCanBeClicked) {
  engine::Screen::setSize(1080, 1920);
  auto& panel = engine->createObject("Gui").addComponent<Panel>();
  frames(2);
  EXPECT_EQ(panel.display.x, 1080.f);
  EXPECT_EQ(panel.display.y, 1920.f);
  EXPECT_EQ(ui::guiButtonsShown(), (std::vector<std::string>{"Short Toast", "Long\nToast"}));
  EXPECT_EQ(panel.shortClicks + panel.longClicks, 0);

  ui::clickGuiButton("Long\nToast");
  frames(3);
  EXPECT_EQ(panel.longClicks, 1);
  EXPECT_EQ(panel.shortClicks, 0);

  engine::LogCapture log;
  ui::clickGuiButton("Interstitial");  // nothing draws it
  frames(3);
  EXPECT_TRUE(log.contains("ui: no guiButton \"Interstitial\" was drawn; its click is dropped"));
  // Called from the test body, not from onGui, so it returns false and logs.
  EXPECT_FALSE(ui::guiButton("Outside", {0, 0, 10, 10}));
  EXPECT_TRUE(log.contains("ui: guiButton \"Outside\" outside the GUI pass is not drawn"));
}

}  // namespace
