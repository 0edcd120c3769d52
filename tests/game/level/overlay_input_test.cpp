// What a player meets over a level: the press that closes an ad goes no further, the back key and
// P close what can be closed and resume from pause, and every dialog and the native ad lie over
// the HUD. Driven by presses and keys through the device state and the UI's hit testing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "ads/ads_plugin_script.h"
#include "game/level/objectives/stunt_fixture.h"
#include "level/pause_menu_script.h"
#include "platform/ads_sdk/overlay.h"
#include "platform/engine/screen.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/overlay_layout.h"
#include "platform/ui/pointers.h"
#include "platform/ui/ui_list.h"

using namespace testing_support;
using game::PauseMenuScript;
using input::Key;

namespace {

// The device state is fed at step 1 as in the game: the input module, then the UI's feed.
class OverLevel : public StuntFixture {
 protected:
  // The UI is taken down and installed again after the input system is added, so that input is
  // registered ahead of the UI that reads the device state. Keep this order when adding another
  // subsystem.
  OverLevel() {
    uiRuntime.reset();
    engine->addSubsystem(&inputSystem);
    uiRuntime = ui::installUi(nullptr, *engine);
  }
  // This body runs before the members are destroyed and before the base fixture's destructor. The
  // engine holds a pointer to inputSystem, so it has to let go of it here, after the UI that was
  // installed on top of it.
  ~OverLevel() override {
    uiRuntime.reset();
    engine->removeSubsystem(&inputSystem);
  }

  glm::vec2 screen() const { return glm::vec2(engine::Screen::width(), engine::Screen::height()); }
  // The level driving behind an interstitial, its close control not yet shown.
  void interstitialOverTheLevel() {
    // An ASSERT that fails in this helper returns from the helper alone; the calling test carries
    // on, so its later failures may only follow from the first one reported here.
    openWithAds();
    ASSERT_FALSE(ads_sdk::currentOverlay()) << "none was loaded by OK";
    game::AdsPluginScript* ads = game::AdsPluginScript::Instance();
    ASSERT_NE(ads, nullptr);
    ads->RequestInterstitial();
    // Waits up to 300 frames for the request to load. Resuming before that would bring up no ad,
    // and the checks below would fail for the wrong reason.
    ASSERT_TRUE(framesUntil([&] { return ads->IsinterstitailaAvailable(); }, 300));
    // Resuming from pause is what shows the interstitial, so the helper pauses and resumes at once
    // and leaves the level running behind the ad.
    tap("HUDCanvas/Pause");
    tap("HUDCanvas/PauseDialog/ResumeButton");
    frames(1);
    ASSERT_TRUE(ads_sdk::currentOverlay()) << "an interstitial is up";
    ASSERT_EQ(ads_sdk::currentOverlay()->kind, ads_sdk::AdKind::Interstitial);
    ASSERT_FALSE(PauseMenuScript::isGamePaused);
  }
  glm::vec2 closeControl() {
    const auto c = ui::findOverlayControl(ui::layoutOverlays(screen()), ui::OverlayPart::CloseAd);
    // ASSERT cannot be used in a function that returns a value. A missing control is therefore
    // recorded here, and the point (0, 0) is returned instead of reading an empty optional.
    EXPECT_TRUE(c.has_value()) << "the close control shows";
    return c ? c->rect.center() : glm::vec2(0.f);
  }
  // The window's key events, as the keyboard sends them.
  static void keyEvent(Key k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    // Only Escape and P are told apart: any other Key passed in is sent as P, so a test with a new
    // key must extend this line.
    e.key.keysym.scancode = k == Key::Escape ? SDL_SCANCODE_ESCAPE : SDL_SCANCODE_P;
    input::handleSdlEvent(e);
  }
  // Press and release are put in different frames, and two more frames run so that the release has
  // taken effect before the caller checks anything.
  void key(Key k, int heldFrames = 3) {
    keyEvent(k, true);
    frames(heldFrames);
    keyEvent(k, false);
    frames(2);
  }
  // The window's left mouse button at a screen point (origin bottom-left).
  void mouse(Uint32 type, glm::vec2 at) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = int(at.x);
    // SDL counts y from the top of the window and the UI from the bottom. On a screen 720 high, a
    // point at y 700 is sent as 20.
    e.button.y = int(screen().y - at.y);
    input::handleSdlEvent(e);
  }
  // Both the flag and the dialog must agree. EXPECT_FALSE(paused()) therefore also holds when just
  // one of them is set; tests that need more check the dialog or the time scale as well.
  bool paused() { return PauseMenuScript::isGamePaused && shown("HUDCanvas/PauseDialog"); }

  input::InputSystem inputSystem;
};

enum class Press { WithinAFrame, HeldAcrossFrames, SecondFingerLiftsAfterTheClose };

const char* PressName(Press p) {
  switch (p) {
    case Press::WithinAFrame:
      return "WithinAFrame";
    case Press::HeldAcrossFrames:
      return "HeldAcrossFrames";
    case Press::SecondFingerLiftsAfterTheClose:
      return "SecondFingerLiftsAfterTheClose";
  }
  // Reached only by a value outside the enumerators. The switch has no default, which lets a
  // compiler warn when a new enumerator is left out.
  return "?";
}

void PrintTo(Press p, std::ostream* os) {
  *os << PressName(p);
}

class CloseAdPress : public OverLevel, public ::testing::WithParamInterface<Press> {};

// Each way of pressing ends with a release at a point where the pause button lies. If the ad
// closed and let any part of that press through, the level would end up paused.
TEST_P(CloseAdPress, ThePressThatClosesAnAdNeverReachesThePauseButtonUnderIt) {
  interstitialOverTheLevel();
  frames(60 * 4);  // past the close control's delay
  const glm::vec2 at = closeControl();
  std::vector<ui::UiElement> below;
  ui::collectUi(*engine, screen(), below);
  // Without this the test could pass for nothing: were the pause button elsewhere, a press leaking
  // through the ad would hit no control and leave the level running.
  ASSERT_EQ(ui::hitTest(below, at).controls.receiver, &hud("HUDCanvas/Pause"))
      << "the pause button lies under the close control";
  switch (GetParam()) {
    case Press::WithinAFrame:
      // Both events are sent before a frame runs, so the frame sees a press that is already over.
      mouse(SDL_MOUSEBUTTONDOWN, at);
      mouse(SDL_MOUSEBUTTONUP, at);
      frames(2);
      break;
    case Press::HeldAcrossFrames:
      mouse(SDL_MOUSEBUTTONDOWN, at);
      frames(3);
      mouse(SDL_MOUSEBUTTONUP, at);
      frames(2);
      break;
    case Press::SecondFingerLiftsAfterTheClose:
      // Pointer 5 goes down while the ad is still up, then the mouse closes the ad. The finger
      // lifts two frames later with the pause button now uncovered beneath it, and that release
      // must not count as a click.
      ui::pointerDown(5, at);
      mouse(SDL_MOUSEBUTTONDOWN, at);
      mouse(SDL_MOUSEBUTTONUP, at);
      frames(2);
      ui::pointerUp(5, at);
      break;
  }
  EXPECT_FALSE(ads_sdk::currentOverlay()) << "closed";
  frames(3);
  EXPECT_FALSE(paused()) << "the pause button was pressed through the ad";
  EXPECT_FLOAT_EQ(timeScale(), 1.f);
}

// GoogleTest builds test names from these strings, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Presses, CloseAdPress,
                         ::testing::Values(Press::WithinAFrame, Press::HeldAcrossFrames,
                                           Press::SecondFingerLiftsAfterTheClose),
                         [](const auto& info) { return std::string(PressName(info.param)); });

TEST_F(OverLevel, TheBackKeyClosesTheAdOnlyOnceItsCloseControlShowsAndGoesNoFurther) {
  interstitialOverTheLevel();
  key(Key::Escape);
  EXPECT_TRUE(ads_sdk::currentOverlay()) << "no close control yet: the back key waits";
  EXPECT_FALSE(paused());
  frames(60 * 4);
  // The press and release are sent separately instead of through key(), so the state can be
  // checked while the key is still down: a held key must not be taken for a new press once the ad
  // is gone.
  keyEvent(Key::Escape, true);
  frames(3);
  EXPECT_FALSE(ads_sdk::currentOverlay()) << "closed on the press";
  EXPECT_FALSE(paused()) << "the press that closed it held on past the ad";
  keyEvent(Key::Escape, false);
  frames(3);
  EXPECT_FALSE(paused()) << "nor its release";
  EXPECT_FLOAT_EQ(timeScale(), 1.f);
  key(Key::Escape);
  EXPECT_TRUE(paused()) << "the next press pauses the level";
}

TEST_F(OverLevel, EscapeAndPPauseAndResumeAndEscapeClosesTheSettingsFirst) {
  for (Key k : {Key::P, Key::Escape}) {
    SCOPED_TRACE(std::string(input::keyName(k)));
    // Each key gets a freshly opened level, so the second pass does not depend on how the first
    // one ended.
    open();
    key(k);
    ASSERT_TRUE(paused());
    EXPECT_FLOAT_EQ(timeScale(), 0.f);
    key(k);
    EXPECT_FALSE(paused()) << "the same key resumes";
    EXPECT_FLOAT_EQ(timeScale(), 1.f);
  }
  // The last pass left the level running, so this P pauses it and gives the settings button
  // something to be tapped on.
  key(Key::P);
  tap("HUDCanvas/PauseDialog/SettingsButton");
  frames(1);
  ASSERT_TRUE(shown("HUDCanvas/SettingsPanel"));
  key(Key::P);
  EXPECT_TRUE(shown("HUDCanvas/SettingsPanel")) << "P meets the panel over the pause dialog";
  EXPECT_TRUE(paused());
  // Two presses are needed from here: the first takes away the settings panel and leaves the
  // pause, the second resumes the level.
  key(Key::Escape);
  EXPECT_FALSE(shown("HUDCanvas/SettingsPanel")) << "the topmost closes first";
  EXPECT_TRUE(paused());
  key(Key::Escape);
  EXPECT_FALSE(paused());
}

TEST_F(OverLevel, EveryDialogAndTheNativeAdLieOverTheHud) {
  open();
  tap("HUDCanvas/Pause");
  frames(1);
  ASSERT_TRUE(paused());
  std::vector<ui::UiElement> ui;
  ui::collectUi(*engine, screen(), ui);
  // The position in the collected list serves as the drawing order: a control at index 40 lies
  // over one at 12. The lambda reads the list by reference, so it answers for the latest
  // collectUi. A control that is not drawn fails the check and gives -1, below everything else.
  auto drawn = [&](const engine::SceneObject& o) {
    const ui::UiElement* e = ui::findElement(ui, o);
    EXPECT_NE(e, nullptr) << o.path() << " is drawn";
    return e ? e - ui.data() : -1;
  };
  engine::SceneObject* card = engine->find("AdCard");
  ASSERT_NE(card, nullptr) << "the native ad is up over the pause";
  const auto speedometer = drawn(hud("HUDCanvas/Speedometer/Needle"));
  EXPECT_GT(drawn(*card), speedometer);
  EXPECT_GT(drawn(*card), drawn(hud("HUDCanvas/Accelerator")));
  // Together with the two checks above this fixes the order from bottom to top: HUD, native ad,
  // pause dialog.
  EXPECT_GT(drawn(hud("HUDCanvas/PauseDialog")), drawn(*card));

  for (const char* dialog : {"GameFailDialog", "OutOfFuelDialog", "ReviveDialog"}) {
    SCOPED_TRACE(dialog);
    hud(std::string("HUDCanvas/") + dialog).setShown(true);
    // The list has to be collected again after the dialog is shown; the old one does not contain
    // it, and the ad's index may have moved as well.
    ui::collectUi(*engine, screen(), ui);
    EXPECT_GT(drawn(hud(std::string("HUDCanvas/") + dialog)), drawn(*card));
    // Hidden again so that the next dialog is measured by itself.
    hud(std::string("HUDCanvas/") + dialog).setShown(false);
  }
}

TEST_F(OverLevel, Level1OpensWithNoStrayBarsBesideItsObjective) {
  openLevel1();
  ASSERT_TRUE(shown("HUDCanvas/ObjectiveDialog"));
  EXPECT_FALSE(shown("HUDCanvas/timebar"));
  EXPECT_FALSE(shown("HUDCanvas/Meter"));
  pressOk();
  frames(2);
  EXPECT_FALSE(shown("HUDCanvas/ObjectiveDialog"));
  EXPECT_TRUE(shown("HUDCanvas/Nitro"));
}

}  // namespace
