// The settings screen as a player meets it: the gear on the main menu and in the pause dialog,
// the sliders dragged through the UI, the left-handed layout, tilt calibration, and a gamepad
// taking over from tilt.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/level/level_fixture.h"
#include "game_state/player_settings.h"
#include "game_state/settings_keys.h"
#include "level/vehicle_input.h"
#include "platform/audio/audio.h"
#include "platform/engine/screen.h"
#include "platform/input/input.h"
#include "platform/ui/layout.h"
#include "platform/ui/pointers.h"
#include "platform/vehicle/vehicle_controller.h"
#include "support/menu_fixture.h"

using namespace testing_support;
namespace player = game::player;
using game::VehicleInput;

namespace {

// Drags a slider's handle to `fraction` of its track, as a finger does.
void DragSlider(engine::SceneObject& slider, float fraction) {
  // The drag starts at the slider's centre and ends at the given share of its width, at the same
  // height. For a slider from x = 100 to 300, 0.25 ends at 100 + 200 * 0.25 = 150. The three
  // pointer calls share the id 7, so that they count as one finger. A failed press leaves this
  // helper only, not the calling test.
  const ui::Rect r = ui::screenRect(slider);
  const glm::vec2 from = r.center();
  const glm::vec2 to(r.min.x + r.size().x * fraction, from.y);
  ASSERT_TRUE(ui::pointerDown(7, from));
  ui::pointerMove(7, to);
  ui::pointerUp(7, to);
}

class SettingsOnMenu : public MenuFixture {
 protected:
  // The mix volumes outlive the fixture. Resetting them in the destructor covers a test that
  // stopped at a fatal assertion too, so later tests start at full volume.
  ~SettingsOnMenu() override {
    audio::Mix::setMusicVolume(1.f);
    audio::Mix::setEffectsVolume(1.f);
  }
};

TEST_F(SettingsOnMenu, TheGearOpensThePanelWhoseSlidersAreStoredAndHeardAtOnce) {
  openMenu("MainMenu");
  EXPECT_FALSE(shown("/Canvas/SettingsPanel"));
  ASSERT_TRUE(tap("/Canvas/SettingsButton"));
  frames(1);
  ASSERT_TRUE(shown("/Canvas/SettingsPanel"));
  DragSlider(at("/Canvas/SettingsPanel/Panel/Music/Slider"), 0.25f);
  DragSlider(at("/Canvas/SettingsPanel/Panel/Effects/Slider"), 0.5f);
  DragSlider(at("/Canvas/SettingsPanel/Panel/Sensitivity/Slider"), 1.f);
  EXPECT_NEAR(store.getFloat(player::MusicVolume, -1.f), 0.25f, 0.02f);
  EXPECT_NEAR(store.getFloat(player::EffectsVolume, -1.f), 0.5f, 0.02f);
  // The far end of this slider stands for 2, not 1: sensitivity can double the steering.
  EXPECT_NEAR(store.getFloat(player::SteeringSensitivity, -1.f), 2.f, 0.02f);
  // No frame has run since the drags, so the sliders must reach the mixer directly and not at a
  // later update.
  EXPECT_NEAR(audio::Mix::musicVolume(), 0.25f, 0.02f);
  EXPECT_NEAR(audio::Mix::effectsVolume(), 0.5f, 0.02f);

  ASSERT_TRUE(tap("/Canvas/SettingsPanel/Panel/CloseButton"));
  frames(1);
  EXPECT_FALSE(shown("/Canvas/SettingsPanel"));

  // Opened again in a later start, it shows what was stored.
  restartProcess();
  openMenu("MainMenu");
  ASSERT_TRUE(tap("/Canvas/SettingsButton"));
  auto* music = at("/Canvas/SettingsPanel/Panel/Music/Slider").getComponent<ui::Slider>();
  ASSERT_NE(music, nullptr);
  EXPECT_NEAR(music->value(), 0.25f, 0.02f);
}

TEST(PlayerSettings, DamagedStoredValuesPlayAsTheNearestSaneOne) {
  engine::SettingsStore store;
  engine::setCurrentSettings(&store);
  store.setFloat(player::MusicVolume, 7.f);
  store.setFloat(player::SteeringSensitivity, std::numeric_limits<float>::quiet_NaN());
  store.setFloat(player::TiltStrength, -4.f);
  // 7 is cut to the top of the range. NaN has no nearest value, so the sensitivity falls back to
  // 1. A strength of -4 becomes the lowest allowed, 0.5, and with no zero pose or neutral zone
  // stored a tilt of 0.2 steers 0.2 * 0.5 = 0.1.
  EXPECT_FLOAT_EQ(player::musicVolume(), 1.f);
  EXPECT_FLOAT_EQ(player::steeringSensitivity(), 1.f);
  EXPECT_FLOAT_EQ(player::TiltSteer(0.2f), 0.2f * 0.5f);
  // The store is a local variable, so the global pointer to it has to be cleared before it goes
  // out of scope.
  engine::setCurrentSettings(nullptr);
}

class SettingsInLevel : public LevelFixture {
 protected:
  // The input object is looked up in the level opened here. A test that opens the level again must
  // not go on using it, which is why the left-handed test reads it only before its second opening.
  void SetUp() override {
    openLevel1();
    pressOk();
    frames(30);
    in = engine->findObjectOfType<VehicleInput>();
    ASSERT_NE(in, nullptr);
  }
  void openSettingsFromPause() {
    tap("HUDCanvas/Pause");
    tap("HUDCanvas/PauseDialog/SettingsButton");
    frames(1);
    ASSERT_TRUE(shown("HUDCanvas/SettingsPanel"));
  }
  // The panel was opened from the pause dialog, so it is closed first and the dialog's resume
  // button tapped after it.
  void closeAndResume() {
    tap("HUDCanvas/SettingsPanel/Panel/CloseButton");
    tap("HUDCanvas/PauseDialog/ResumeButton");
    frames(1);
  }
  // Measured anew on each call, so the same path gives the new place once the layout has changed.
  float centreX(std::string_view path) { return ui::screenRect(hud(path)).center().x; }
  VehicleInput* in = nullptr;
};

TEST_F(SettingsInLevel, LeftHandedMirrorsPedalsAndSteeringAndTheControlsStillDrive) {
  const float half = engine::Screen::width() * 0.5f;
  EXPECT_GT(centreX("HUDCanvas/Accelerator"), half);
  openSettingsFromPause();
  tap("HUDCanvas/SettingsPanel/Panel/LeftHanded");
  EXPECT_EQ(store.getInt(player::LeftHanded, 0), 1);
  EXPECT_TRUE(shown("HUDCanvas/SettingsPanel/Panel/LeftHanded/Tick"));
  closeAndResume();
  EXPECT_FALSE(shown("HUDCanvas/PauseDialog"));
  EXPECT_LT(centreX("HUDCanvas/Accelerator"), half);
  EXPECT_LT(centreX("HUDCanvas/Brake"), half);
  EXPECT_LT(centreX("HUDCanvas/nitrobutton"), half);
  EXPECT_GT(centreX("HUDCanvas/LeftButton"), half);
  // The steering pair changes sides as a block: left stays to the left of right. A plain
  // reflection of each button would swap them.
  EXPECT_LT(centreX("HUDCanvas/LeftButton"), centreX("HUDCanvas/RightButton"));

  // Two pointer ids hold pedal and steering at once, as two thumbs would. This shows that the
  // moved buttons still take touches in their new places.
  ASSERT_TRUE(ui::hold(hud("HUDCanvas/Accelerator"), 5));
  ASSERT_TRUE(ui::hold(hud("HUDCanvas/LeftButton"), 6));
  EXPECT_FLOAT_EQ(in->throttleInput, 1.f);
  EXPECT_FLOAT_EQ(in->steerInput, -1.f);
  ui::releaseHold(6);
  ui::releaseHold(5);

  // The next level starts mirrored; switching back restores the designed places.
  openLevel1();
  pressOk();
  EXPECT_LT(centreX("HUDCanvas/Accelerator"), half);
  openSettingsFromPause();
  // The same control toggles, so a second tap turns the mirroring off again.
  tap("HUDCanvas/SettingsPanel/Panel/LeftHanded");
  closeAndResume();
  EXPECT_GT(centreX("HUDCanvas/Accelerator"), half);
  EXPECT_LT(centreX("HUDCanvas/LeftButton"), centreX("HUDCanvas/RightButton"));
  EXPECT_LT(centreX("HUDCanvas/RightButton"), half);
}

TEST_F(SettingsInLevel, CalibrateMakesTodaysPoseLevelWithANeutralZoneAndStrength) {
  store.setInt(game::keys::Controls, 3);
  tap("HUDCanvas/Pause");
  tap("HUDCanvas/PauseDialog/TiltOption");
  // The pose must be set before the calibrate button is tapped, since the x of that moment is
  // stored as the new zero.
  input::setAcceleration({0.2f, 0.f, -0.98f});
  tap("HUDCanvas/PauseDialog/SettingsButton");
  tap("HUDCanvas/SettingsPanel/Panel/CalibrateButton");
  EXPECT_FLOAT_EQ(store.getFloat(player::TiltZero, -1.f), 0.2f);
  store.setFloat(player::TiltNeutralZone, 0.1f);
  store.setFloat(player::TiltStrength, 2.f);
  closeAndResume();
  ASSERT_TRUE(VehicleInput::istilt);
  struct Case {
    float x, steer;
  };
  // The offset from 0.2 loses the zone of 0.1, is stretched over the remaining 0.9 and doubled by
  // the strength. At 0.6 that is (0.4 - 0.1) / 0.9 * 2 = 0.667. 0.25 is only 0.05 away and gives
  // 0. -0.1 gives -0.444, and 1 would give 1.556, which is held at 1.
  for (Case c : {Case{0.2f, 0.f}, Case{0.25f, 0.f}, Case{0.6f, (0.4f - 0.1f) / 0.9f * 2.f},
                 Case{-0.1f, -(0.3f - 0.1f) / 0.9f * 2.f}, Case{1.f, 1.f}}) {
    input::setAcceleration({c.x, 0.f, -0.9f});
    frames(1);
    EXPECT_NEAR(in->steerInput, c.steer, 1e-5f) << c.x;
  }
  // Puts the device back to lying level, as the simulated sensor is shared with other tests.
  input::setAcceleration({0.f, 0.f, -1.f});
}

TEST_F(SettingsInLevel, AGamepadTakesOverFromTiltAtItsFirstInput) {
  store.setInt(game::keys::Controls, 3);
  in->SetTilt();
  input::setAcceleration({0.5f, 0.f, -0.9f});
  frames(1);
  EXPECT_FLOAT_EQ(in->steerInput, 0.5f);
  // The device is still tilted to 0.5, so a result of -0.7 shows that the pad replaces the tilt
  // and is not added to it.
  input::setPadAxis("Pad X", -0.7f);
  frames(1);
  EXPECT_FALSE(VehicleInput::istilt);
  EXPECT_FLOAT_EQ(in->steerInput, -0.7f);
  // The stick is centred first, so the full steer of 1 can come only from the direction pad.
  input::setPadAxis("Pad X", 0.f);
  input::setKey(input::Key::PadDpadRight, true);
  frames(1);
  EXPECT_FLOAT_EQ(in->steerInput, 1.f);
  input::setKey(input::Key::PadDpadRight, false);
  input::setAcceleration({0.f, 0.f, -1.f});
  // Two different pad inputs were used, but the switch is logged only when tilt gives way, so
  // once.
  EXPECT_EQ(logCount("Gamepad steering takes over from tilt"), 1);
}

TEST_F(SettingsInLevel, SensitivityScalesTheSteeringTheBusGets) {
  auto* car = in->object().getComponent<vehicle::VehicleController>();
  ASSERT_NE(car, nullptr);
  in->SetSteerInput(0.4f);
  // 60 steps of 0.02 are 1.2 seconds, time for the wheels to settle before the angle is read. The
  // second reading waits as long, so the two compare.
  frames(60, 0.02);
  const float normal = car->wheelSteerAngle();
  store.setFloat(player::SteeringSensitivity, 0.5f);
  frames(60, 0.02);
  // The margin is 5 percent of the first angle, taken without its sign because the angle may be
  // negative.
  EXPECT_NEAR(car->wheelSteerAngle(), normal * 0.5f, std::fabs(normal) * 0.05f);
  store.setFloat(player::SteeringSensitivity, 1.f);
}

}  // namespace
