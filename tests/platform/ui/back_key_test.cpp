// The back key over the platform's overlays, as a phone's back button: the topmost one that can be
// closed closes through its own control, one that cannot keeps the key, and the UI below hears
// nothing of a press an overlay took. Fed through the window's key events at step 1.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ads_sdk/overlay.h"
#include "platform/consent/consent_dialog.h"
#include "platform/consent/terms_dialog.h"
#include "platform/engine/main_queue.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/native_dialog/alert.h"
#include "platform/ui/install.h"
#include "platform/ui/key_binding.h"
#include "platform/ui/ui_fixture.h"

namespace {

// The "Back" button stands for a screen's own back control: bound to Escape, it counts a click
// whenever the key gets past the overlays.
class UiBackKey : public ui_test::UiFixture {
 protected:
  UiBackKey() {
    engine->addSubsystem(&inputSystem);
    runtime = ui::installUi(nullptr, *engine);
    engine::SceneObject& canvas = makeCanvas();
    makeButton(canvas, "Back", {200, 1000}, {120, 120}).addComponent<ui::KeyBinding>().key =
        "Escape";
  }
  // Overlays, alerts and the consent dialog live outside the fixture, so one left up would take
  // the key in the next test.
  ~UiBackKey() override {
    runtime.reset();
    engine->removeSubsystem(&inputSystem);
    ads_sdk::detail::resetOverlay();
    native_dialog::resetAlerts();
    consent::resetConsentDialog();
  }
  // A whole press and release, with two frames after each half so that the input system and the UI
  // handle it before the next.
  void backKey() {
    for (bool down : {true, false}) {
      SDL_Event e{};
      e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
      input::handleSdlEvent(e);
      frames(2);
    }
  }

  input::InputSystem inputSystem;
  std::unique_ptr<ui::UiRuntime> runtime;
};

// show puts the overlay up, up tells whether it is still there, and closes is whether one back key
// should take it down.
struct BackCase {
  const char* name;
  std::function<void()> show;
  std::function<bool()> up;
  bool closes;
};

TEST_F(UiBackKey, TheTopmostOverlayTakesTheKeyAndClosesWhenItCan) {
  std::string answered;
  // Dating the start back makes the advert seem to have been up that long without waiting: 0
  // seconds is too soon for its close control, 5 is enough.
  auto interstitial = [&](double shownAgo) {
    const double now = engine::mainQueue().now();
    ads_sdk::detail::openOverlay(&answered,
                                 {ads_sdk::AdKind::Interstitial, "unit", now - shownAgo, 30.0},
                                 30.0, true, [](bool) {});
  };
  const BackCase cases[] = {
      {"an interstitial before its close control", [&] { interstitial(0.0); },
       [] { return ads_sdk::currentOverlay().has_value(); }, false},
      {"an interstitial with its close control", [&] { interstitial(5.0); },
       [] { return ads_sdk::currentOverlay().has_value(); }, true},
      {"a two-button alert: its negative button",
       [&] {
         native_dialog::showAlertDialog(
             "T", "M", "Yes", "No", "", "tag",
             [&](const std::string&, native_dialog::AlertButton b) {
               answered = b == native_dialog::AlertButton::Negative ? "negative" : "other";
             });
       },
       [] { return native_dialog::alertCount() > 0; }, true},
      {"a one-button alert", [] { native_dialog::showAlertDialog("T", "M", "OK", "", "tag"); },
       [] { return native_dialog::alertCount() > 0; }, false},
      {"the consent dialog: its close button",
       [] {
         consent::ConsentDialog d;
         d.addToggle("ads", "Ads", "Personalised ads", true);
         consent::showConsentDialog(d);
       },
       [] { return consent::consentDialogVisible(); }, true},
  };
  for (const BackCase& c : cases) {
    SCOPED_TRACE(c.name);
    answered.clear();
    clicks.clear();
    c.show();
    frames(1);
    ASSERT_TRUE(c.up());
    backKey();
    // Both ways matter: an overlay that can close must be gone, and one that cannot must still be
    // up.
    EXPECT_EQ(!c.up(), c.closes);
    EXPECT_EQ(clicks["Back"], 0) << "the control bound to the back key below heard it";
    if (std::string(c.name).find("negative") != std::string::npos) {
      EXPECT_EQ(answered, "negative");
    }
    // Clears away the overlays that kept the key, so that the next case starts with only its own.
    ads_sdk::detail::resetOverlay();
    native_dialog::resetAlerts();
    consent::resetConsentDialog();
    frames(1);
  }
  // The last case began by clearing clicks and left "Back" at 0, so the one click comes from this
  // press.
  backKey();
  EXPECT_EQ(clicks["Back"], 1) << "with nothing over it, the key reaches the control";
}

}  // namespace
