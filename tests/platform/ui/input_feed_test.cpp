#include "platform/ui/input_feed.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/ui/install.h"
#include "platform/ui/ui_fixture.h"

namespace {

using Events = std::vector<std::string>;

// The input module's state as the window's events leave it, turned into UI presses at step 1.
class UiInputFeed : public ui_test::UiFixture {
 protected:
  UiInputFeed() {
    engine->addSubsystem(&inputSystem);
    runtime = ui::installUi(nullptr, *engine);
    engine::SceneObject& canvas = makeCanvas();
    makeTrigger(canvas, "Gas", {1700, 200}, {200, 300});
    makeButton(canvas, "Pause", {1800, 1000}, {120, 120});
  }
  ~UiInputFeed() override {
    runtime.reset();
    engine->removeSubsystem(&inputSystem);
  }

  // A left mouse button event at pixel (x, y) from the window's top-left, as SDL reports it.
  static void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    input::handleSdlEvent(e);
  }

  input::InputSystem inputSystem;
  std::unique_ptr<ui::UiRuntime> runtime;
};

TEST_F(UiInputFeed, PointersPressDragAndReleaseFromFrameToFrame) {
  input::setPointer(1, {1700, 200}, true);
  frames(1);
  input::setPointer(1, {1710, 220}, true);
  frames(2);
  input::setPointer(1, {1710, 220}, false);
  frames(2);
  EXPECT_EQ(events, (Events{"Gas down 1", "Gas drag 1", "Gas up 1"}));
}

TEST_F(UiInputFeed, AClickShorterThanAFrameStillClicks) {
  mouse(SDL_MOUSEBUTTONDOWN, 1800, 80);  // y 80 from the top is 1000 from the bottom
  mouse(SDL_MOUSEBUTTONUP, 1800, 80);
  frames(3);
  EXPECT_EQ(clicks["Pause"], 1);
}

}  // namespace
