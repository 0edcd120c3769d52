/*
 * Sets key states, runs frames and checks that controls with a KeyBinding react as they would to a
 * pointer: down, held, up and click. The fixture binds a trigger to two keys and a button to one,
 * and its key helper follows each change with a frame so that the bindings can act on it. Key
 * presses show up in the events with the pointer id -1.
 */
#include "platform/ui/key_binding.h"

#include <gtest/gtest.h>

#include "platform/consent/terms_dialog.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/ui/install.h"
#include "platform/ui/ui_fixture.h"
#include "platform/ui/widgets.h"

namespace {

using Events = std::vector<std::string>;
using input::Key;

class UiKeyBinding : public ui_test::UiFixture {
 protected:
  // Members are initialised in declaration order, so the UI runtime is installed before the canvas
  // is made.
  UiKeyBinding() : runtime(ui::installUi(nullptr, *engine)), canvas(makeCanvas()) {
    gas = &makeTrigger(canvas, "Gas", {1700, 200}, {200, 300});
    auto& b = gas->addComponent<ui::KeyBinding>();
    b.key = "W";
    b.key2 = "Up";
    pause = &makeButton(canvas, "Pause", {1800, 1000}, {120, 120});
    pause->addComponent<ui::KeyBinding>().key = "Escape";
  }
  // Ends the runtime while the base fixture's engine still exists.
  ~UiKeyBinding() override { runtime.reset(); }

  void key(Key k, bool down) {
    input::setKey(k, down);
    frames(1);
  }

  std::unique_ptr<ui::UiRuntime> runtime;
  engine::SceneObject& canvas;
  engine::SceneObject* gas;
  engine::SceneObject* pause;
};

TEST_F(UiKeyBinding, AHeldKeyHoldsTheControlAsAPointerWould) {
  key(Key::Up, true);
  frames(3);
  EXPECT_TRUE(gas->getComponent<ui::EventTrigger>()->held());
  // W goes down before Up is released, so the control never sees a moment without a key and the
  // events show a single down and a single up.
  key(Key::W, true);  // the second key of the same control changes nothing
  key(Key::Up, false);
  EXPECT_TRUE(gas->getComponent<ui::EventTrigger>()->held());
  key(Key::W, false);
  EXPECT_EQ(events, (Events{"Gas down -1", "Gas up -1"}));

  auto* button = pause->getComponent<ui::Button>();
  key(Key::Escape, true);
  EXPECT_TRUE(button->pressed());
  // A button clicks on the key's release, not on its press.
  EXPECT_EQ(clicks["Pause"], 0);
  key(Key::Escape, false);
  EXPECT_FALSE(button->pressed());
  EXPECT_EQ(clicks["Pause"], 1);
}

TEST_F(UiKeyBinding, GamepadControlsHoldTheKeyboardNames) {
  // No pad key is named in the bindings: the right trigger acts for the control bound to W and Up,
  // PadStart for the one bound to Escape.
  key(Key::PadRightTrigger, true);
  EXPECT_TRUE(gas->getComponent<ui::EventTrigger>()->held());
  key(Key::PadRightTrigger, false);
  key(Key::PadStart, true);
  key(Key::PadStart, false);
  EXPECT_EQ(events, (Events{"Gas down -1", "Gas up -1"}));
  EXPECT_EQ(clicks["Pause"], 1);
}

TEST_F(UiKeyBinding, HidingAHeldControlLetsGoWithoutAClick) {
  key(Key::Escape, true);
  key(Key::W, true);
  pause->setShown(false);
  gas->setShown(false);
  // No frame runs after the hiding, so the release has to happen within setShown itself.
  EXPECT_EQ(events, (Events{"Gas down -1", "Gas up -1"}));
  EXPECT_FALSE(pause->getComponent<ui::Button>()->pressed());
  key(Key::Escape, false);
  EXPECT_EQ(clicks["Pause"], 0);
}

TEST_F(UiKeyBinding, NoNewPressWhileTheTermsDialogIsUp) {
  consent::showTermsDialog("https://t", "https://p", nullptr);
  key(Key::W, true);
  EXPECT_TRUE(events.empty());
  consent::acceptTerms();
  frames(1);  // still held: the press comes now
  EXPECT_EQ(events, (Events{"Gas down -1"}));
}

TEST_F(UiKeyBinding, AnUnknownKeyNameIsLoggedOnceAndHoldsNothing) {
  // Has to exist before the component is added, so that it catches the message whenever the name
  // is looked up.
  engine::LogCapture log;
  engine::SceneObject& brake = makeTrigger(canvas, "Brake", {1450, 200}, {200, 300});
  brake.addComponent<ui::KeyBinding>().key = "Shift";
  key(Key::S, true);
  frames(2);
  // Three frames have passed and the count is still 1. The text lists the known keys in order, so
  // adding a key means changing it here too.
  EXPECT_EQ(log.count("ui: KeyBinding on /Canvas/Brake: unknown key \"Shift\" (known: Escape, F, "
                      "W, A, S, D, Up, Down, Left, Right, Space, Q, E, R, P, F11, PadA, PadB, "
                      "PadX, PadY, PadBack, PadStart, PadLeftShoulder, PadRightShoulder, "
                      "PadLeftTrigger, PadRightTrigger, PadLeft, PadRight, PadUp, PadDown, "
                      "PadDpadLeft, PadDpadRight, PadDpadUp, PadDpadDown, H)"),
            1);
  EXPECT_TRUE(events.empty());
}

}  // namespace
