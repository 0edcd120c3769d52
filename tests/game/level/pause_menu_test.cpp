// The pause dialog: freezing and muting, the buttons that restore, and the three steering
// schemes chosen from it.
#include <gtest/gtest.h>

#include <ostream>

#include "game/level/level_fixture.h"
#include "game_state/settings_keys.h"
#include "level/pause_menu_script.h"
#include "level/vehicle_input.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"

using namespace testing_support;
using game::PauseMenuScript;

namespace {

class LevelPause : public LevelFixture {
 protected:
  // Opens with ads, since the tests count requests for interstitials and look at the native ad,
  // and gets past the objective dialog, under which a level stands still.
  void openAndDrive() {
    openSceneWithAds("Mini", MiniLevel());
    pressOk();
    frames(2);
  }
  const char* kDialog = "HUDCanvas/PauseDialog";
};

TEST_F(LevelPause, PauseFreezesAndMutesResumeRestoresBoth) {
  openAndDrive();
  tap("HUDCanvas/Pause");
  frames(1);
  EXPECT_TRUE(shown(kDialog));
  EXPECT_TRUE(PauseMenuScript::isGamePaused);
  EXPECT_FLOAT_EQ(timeScale(), 0.f);
  EXPECT_FLOAT_EQ(audio::Listener::volume(), 0.f);
  EXPECT_TRUE(gameplay().nativead->shownInScene());
  const double t = engine->clock().time;
  frames(10);
  // Compared exactly: a frozen clock may not move by even a rounding error over the ten frames.
  EXPECT_EQ(engine->clock().time, t);

  // Read after the pause, so the difference of one below belongs to the resume alone.
  const int asks = interstitialAsks();
  tap("HUDCanvas/PauseDialog/ResumeButton");
  EXPECT_FALSE(shown(kDialog));
  EXPECT_FALSE(PauseMenuScript::isGamePaused);
  EXPECT_FLOAT_EQ(timeScale(), 1.f);
  EXPECT_FLOAT_EQ(audio::Listener::volume(), 1.f);
  EXPECT_FALSE(gameplay().nativead->shownInScene());
  EXPECT_EQ(interstitialAsks(), asks + 1);
}

struct LeaveCase {
  const char* button;
  const char* scene;
};

// Names the button in a failure message instead of printing two pointers.
void PrintTo(const LeaveCase& c, std::ostream* os) {
  *os << c.button;
}

class LevelPauseLeave : public LevelPause, public ::testing::WithParamInterface<LeaveCase> {};

// Leaving has to undo what the pause did to state that outlives the scene: time scale, listener
// volume and the pause flag. Otherwise the next scene would open mute or count as paused.
TEST_P(LevelPauseLeave, LeavingFromThePauseRestoresTimeVolumeAndThePauseFlag) {
  openAndDrive();
  tap("HUDCanvas/Pause");
  const int asks = interstitialAsks();
  tap(std::string("HUDCanvas/PauseDialog/") + GetParam().button);
  frames(1);
  // RestartButton leads from Mini to Mini, so there the name proves little, and the time scale is
  // 0 before and after. The restored volume and the cleared flag are what tell a new run from the
  // old pause.
  EXPECT_EQ(activeScene(), GetParam().scene);
  // A level opens stopped under its objective dialog.
  EXPECT_FLOAT_EQ(timeScale(), std::string(GetParam().scene) == "MainMenu" ? 1.f : 0.f);
  EXPECT_FLOAT_EQ(audio::Listener::volume(), 1.f);
  EXPECT_FALSE(PauseMenuScript::isGamePaused);
  EXPECT_EQ(interstitialAsks(), asks + 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, LevelPauseLeave,
                         ::testing::Values(LeaveCase{"RestartButton", "Mini"},
                                           LeaveCase{"HomeButton", "MainMenu"}),
                         [](const auto& info) { return std::string(info.param.button); });

struct OptionCase {
  const char* option;
  // The value expected under the Controls key: 1 for the wheel, 2 for the buttons, 3 for tilt.
  int stored;
  bool buttons, wheel, tilt;  // shown, shown, tilt flag
  // Path below the pause dialog of the one tick that should show; it is compared as text with each
  // tick's path.
  const char* tick;
};

void PrintTo(const OptionCase& c, std::ostream* os) {
  *os << c.option;
}

class LevelPauseOption : public LevelPause, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(LevelPauseOption, AnOptionAppliesAtOnceAndIsStored) {
  const OptionCase c = GetParam();
  // The device is tilted in all three cases, yet only TiltOption may turn the tilt flag on.
  input::setAcceleration({0.25f, 0.f, -0.95f});
  openAndDrive();
  tap("HUDCanvas/Pause");
  tap(std::string("HUDCanvas/PauseDialog/") + c.option);
  // No frame runs between the tap and these checks, so the choice must be stored and applied
  // within the tap itself, while the game is still paused.
  EXPECT_EQ(store.getInt(game::keys::Controls), c.stored);
  EXPECT_EQ(shown("HUDCanvas/LeftButton"), c.buttons);
  EXPECT_EQ(shown("HUDCanvas/RightButton"), c.buttons);
  EXPECT_EQ(shown("HUDCanvas/Steering"), c.wheel);
  EXPECT_EQ(game::VehicleInput::istilt, c.tilt);
  // Walks all three ticks and expects a tick to show exactly when it is the chosen one, so an old
  // tick left on fails too. The std::string makes the comparison go by text and not by pointer.
  for (const char* t :
       {"ButtonsOption/ButtonsTick", "SteeringOption/SteeringTick", "TiltOption/TiltTick"})
    EXPECT_EQ(shown(std::string("HUDCanvas/PauseDialog/") + t), std::string(t) == c.tick) << t;
}

INSTANTIATE_TEST_SUITE_P(Schemes, LevelPauseOption,
                         ::testing::Values(OptionCase{"ButtonsOption", 2, true, false, false,
                                                      "ButtonsOption/ButtonsTick"},
                                           OptionCase{"SteeringOption", 1, false, true, false,
                                                      "SteeringOption/SteeringTick"},
                                           OptionCase{"TiltOption", 3, false, false, true,
                                                      "TiltOption/TiltTick"}),
                         [](const auto& info) { return std::string(info.param.option); });

TEST_F(LevelPause, TheTicksStartFromTheStoredScheme) {
  // Stored before the scene opens, because the ticks are expected to be right without any option
  // being tapped.
  store.setInt(game::keys::Controls, 1);
  openScene("Mini", MiniLevel());
  // Inside the hidden dialog: their own shown flags.
  EXPECT_TRUE(hud("HUDCanvas/PauseDialog/SteeringOption/SteeringTick").shownSelf());
  EXPECT_FALSE(hud("HUDCanvas/PauseDialog/ButtonsOption/ButtonsTick").shownSelf());
  EXPECT_FALSE(hud("HUDCanvas/PauseDialog/TiltOption/TiltTick").shownSelf());
}

TEST_F(LevelPause, TiltChosenHereIsActiveFromOkInTheNextLevel) {
  openAndDrive();
  tap("HUDCanvas/Pause");
  tap("HUDCanvas/PauseDialog/TiltOption");
  tap("HUDCanvas/PauseDialog/RestartButton");
  frames(2);  // the reload, then its first frame
  // istilt is static and was set in the run before, so the reload has to clear it. The stored
  // scheme then switches it on again at OK.
  EXPECT_FALSE(game::VehicleInput::istilt) << "the new level starts without tilt";
  pressOk();
  EXPECT_TRUE(game::VehicleInput::istilt);
  EXPECT_FALSE(shown("HUDCanvas/LeftButton"));
  EXPECT_FALSE(shown("HUDCanvas/Steering"));
}

// Two things in one frame: the state after both must still make sense.
TEST_F(LevelPause, AResultInTheFrameOfAPauseClosesThePauseAndKeepsTheSound) {
  openAndDrive();
  tap("HUDCanvas/Pause");
  // Called straight after the tap, with no frame in between, so pause and result fall into the
  // same frame.
  gameplay().ShowGameOver();
  frames(1);
  EXPECT_FALSE(shown(kDialog));
  EXPECT_FALSE(PauseMenuScript::isGamePaused);
  EXPECT_TRUE(shown("HUDCanvas/GameFailDialog"));
  EXPECT_FLOAT_EQ(timeScale(), 0.f) << "the failed level stays frozen";
  EXPECT_FLOAT_EQ(audio::Listener::volume(), 1.f);
  auto* pause = engine->findObjectOfType<PauseMenuScript>();
  // Called directly, as the hidden dialog no longer offers a button to tap. A plain resume would
  // set the time scale to 1 and set the failed level moving again.
  pause->ResumeButtonClicked();  // a resume that arrives late
  EXPECT_FLOAT_EQ(timeScale(), 0.f);
  tap("HUDCanvas/GameFailDialog/RestartButton");
  frames(1);
  EXPECT_FLOAT_EQ(timeScale(), 0.f) << "the new run waits for its objective's OK";
  pressOk();
  EXPECT_FLOAT_EQ(timeScale(), 1.f);
  EXPECT_FLOAT_EQ(audio::Listener::volume(), 1.f);
}

TEST_F(LevelPause, APauseAfterTheResultIsIgnored) {
  openAndDrive();
  gameplay().ShowGameComplete();
  auto* pause = engine->findObjectOfType<PauseMenuScript>();
  // Both ways into a pause are tried, the pause dialog's and the controller's. Each has to notice
  // the result, or the finished level would freeze and fall silent.
  pause->PauseButtonClicked();
  gameplay().pausebuttonclicked();
  EXPECT_FALSE(shown(kDialog));
  EXPECT_FLOAT_EQ(timeScale(), 1.f);
  EXPECT_FLOAT_EQ(audio::Listener::volume(), 1.f);
}

TEST_F(LevelPause, ResumePressedTwiceAsksForOneInterstitial) {
  openAndDrive();
  tap("HUDCanvas/Pause");
  const int asks = interstitialAsks();
  auto* pause = engine->findObjectOfType<PauseMenuScript>();
  // The first call hides the dialog, so a second tap could not land; calling the handler twice
  // stands for two presses in one frame. The second must change nothing and ask for no further ad.
  pause->ResumeButtonClicked();
  pause->ResumeButtonClicked();
  EXPECT_EQ(interstitialAsks(), asks + 1);
  EXPECT_FLOAT_EQ(timeScale(), 1.f);
}

TEST_F(LevelPause, TheControllersOwnPauseFreezesMutesAndShowsTheDialog) {
  openAndDrive();
  gameplay().pausebuttonclicked();
  EXPECT_FLOAT_EQ(timeScale(), 0.f);
  EXPECT_FLOAT_EQ(audio::Listener::volume(), 0.f);
  EXPECT_TRUE(shown(kDialog));
  EXPECT_FALSE(PauseMenuScript::isGamePaused) << "it leaves the flag to the pause dialog";
  // Resume must work although isGamePaused was never set on this path. A resume that went by the
  // flag alone would leave the level frozen and mute.
  tap("HUDCanvas/PauseDialog/ResumeButton");
  EXPECT_FLOAT_EQ(timeScale(), 1.f);
  EXPECT_FLOAT_EQ(audio::Listener::volume(), 1.f);
}

}  // namespace
