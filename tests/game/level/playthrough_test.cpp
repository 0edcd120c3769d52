// A player's way through a level where it used to break: the revive offer meeting the end of a
// run, keys on covered controls, ads and the objective dialog stopping the clock, nitro on every
// level's HUD, and leaving tilt. Driven by taps and keys through the UI's hit testing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/level/objectives/stunt_fixture.h"
#include "game_state/settings_keys.h"
#include "level/objectives/stunt_fail_script.h"
#include "level/pause_menu_script.h"
#include "level/time_lord.h"
#include "level/time_trial_script.h"
#include "level/vehicle_input.h"
#include "level/vehicle_nitro.h"
#include "platform/ads_sdk/overlay.h"
#include "platform/input/input.h"
#include "platform/ui/pointers.h"
#include "platform/vehicle/follow_camera.h"
#include "support/with_autopilot.h"

using namespace testing_support;
using game::GameplayScript;

namespace {

// The stunt level with the rewind control of the stunt levels: a recorder and its HUD button.
std::string StuntLevelWithRewind() {
  // The rewind scene is made by editing the plain stunt level's text: a TimeLord object goes in
  // before the HUD, and the HUD gets an override that shows the rewind button and wires it to
  // startReverse.
  std::string s = StuntLevel();
  const std::string hud = R"({ "prefab": "hud/level_hud", "name": "HUD" })";
  // The text must match StuntLevel() to the letter. If it is not found, find gives npos and
  // replace throws std::out_of_range, so a change to the fixture's HUD line has to be repeated
  // here.
  s.replace(s.find(hud), hud.size(),
            R"({ "name": "TimeLord", "components": [ { "type": "TimeLord" } ] },
    { "prefab": "hud/level_hud", "name": "HUD", "overrides": {
      "HUDCanvas/RewindButton": { "shown": true, "Button": { "onClick": [
        { "object": "/TimeLord", "call": "TimeLord.startReverse" } ] } } } })");
  return s;
}

class Playthrough : public StuntFixture {
 protected:
  // Brings the level to the revive offer: the video is given time to load, the level is started,
  // and the bus falls with no lives left. A failed ASSERT in here ends only this helper, not the
  // test that called it.
  void offerRevive() {
    openSceneWithAds("Stunt", StuntLevelWithRewind());
    frames(60);  // the rewarded video loads
    pressOk();
    frames(30);
    // Set after OK and just before the fall, so that this fall meets an empty count and leads to
    // the offer instead of a respawn.
    GameplayScript::totalLifes = 0;
    dropIntoFallVolume();
    ASSERT_TRUE(revive()->shownInScene());
  }
  // Sets the key's state directly and keeps it for two frames each way, so both the press and the
  // release are seen by a frame.
  void pressKey(input::Key k) {
    input::setKey(k, true);
    frames(2);
    input::setKey(k, false);
    frames(2);
  }
  // Whether the dialog's button answers a tap: it lands on it and leaves the level.
  void expectAnswerable(const char* restart) {
    ASSERT_TRUE(shown(restart));
    // The restart loads Stunt again, so the scene's name is the same before and after; the cleared
    // isGameComplete is the sign of the new run.
    tap(restart);
    frames(2);
    EXPECT_EQ(activeScene(), "Stunt");
    EXPECT_FALSE(GameplayScript::isGameComplete) << "a new run after the restart";
  }
};

TEST_F(Playthrough, FuelRunningDryUnderTheReviveOfferClosesItAndTheResultAnswers) {
  offerRevive();
  // The clock runs on under the offer, so 0.002 at 1 % a second is gone after 0.2 s. The dialog
  // follows a second later, about 1.2 s in, and fits in the two seconds below.
  gauge().setFillAmount(0.002f);
  settle(2.f);
  EXPECT_TRUE(shown("HUDCanvas/OutOfFuelDialog"));
  EXPECT_FALSE(revive()->shownInScene()) << "the offer would cover the result";
  EXPECT_FALSE(ui::tap(hud("HUDCanvas/ReviveDialog/Panel/NoButton"))) << "nothing left to press";
  expectAnswerable("HUDCanvas/OutOfFuelDialog/RestartButton");
}

TEST_F(Playthrough, NoAfterAnAdClosedEarlyEndsTheRunTwoSecondsLater) {
  offerRevive();
  tap("HUDCanvas/ReviveDialog/Panel/YesButton");
  frames(1);
  ASSERT_TRUE(ads_sdk::currentOverlay());
  frames(30);
  // Closed after some thirty frames, before the video has earned its reward, so the offer must
  // still be there and the player can yet answer No.
  ads_sdk::closeOverlay();  // no reward
  frames(2);
  EXPECT_GT(timeScale(), 0.f) << "the level goes on as it was";
  ASSERT_TRUE(revive()->shownInScene());
  tap("HUDCanvas/ReviveDialog/Panel/NoButton");
  // The result comes two seconds after No; the extra 0.2 s keeps the check clear of the boundary.
  settle(2.2f);
  EXPECT_TRUE(shown("HUDCanvas/GameFailDialog"));
  expectAnswerable("HUDCanvas/GameFailDialog/RestartButton");
}

TEST_F(Playthrough, NoOnAFrozenLevelAnswersAtOnce) {
  offerRevive();
  // At scale 0 a two-second wait in game time would never end and the player would be stuck. The
  // result is therefore expected within two frames.
  engine::Time::setTimeScale(0.f);  // however the level came to stand still
  tap("HUDCanvas/ReviveDialog/Panel/NoButton");
  frames(2);
  EXPECT_TRUE(shown("HUDCanvas/GameFailDialog"));
  EXPECT_FALSE(revive()->shownInScene());
}

TEST_F(Playthrough, KeysOfControlsUnderTheReviveOfferDoNothing) {
  offerRevive();
  auto* lord = engine->findObjectOfType<game::TimeLord>();
  ASSERT_NE(lord, nullptr);
  // A touch on the rewind button is stopped by the offer above it. The keys below must follow the
  // same rule, though a key press has no position to be tested against the UI.
  EXPECT_FALSE(ui::tap(hud("HUDCanvas/RewindButton"))) << "a finger meets the offer";
  for (input::Key k : {input::Key::R, input::Key::P, input::Key::Escape, input::Key::Space})
    pressKey(k);
  EXPECT_TRUE(body().isKinematic) << "still frozen where it fell";
  EXPECT_TRUE(revive()->shownInScene());
  EXPECT_FALSE(game::PauseMenuScript::isGamePaused);
  // The offer holds the bus by making its body kinematic and leaves the time scale alone, so a
  // scale of 1 is right here.
  EXPECT_FLOAT_EQ(timeScale(), 1.f);
  EXPECT_FALSE(game::VehicleNitro::NitroClicked);
}

TEST_F(Playthrough, TheRewindKeyWorksWhereItsControlIsShownAndFree) {
  openScene("Stunt", StuntLevelWithRewind());
  pressOk();
  // Pointer 7 stays on the accelerator until releaseHold is given the same id; without that
  // release the bus would go on accelerating into the rewind.
  ASSERT_TRUE(ui::hold(hud("HUDCanvas/Accelerator"), 7));
  settle(2.f);
  ui::releaseHold(7);
  const float driven = bus().transform().position().z;
  // Shows that the bus really drove away. Had it stayed near the start, the check for z below 1.5
  // would pass without any rewind.
  ASSERT_GT(driven, 3.f);
  pressKey(input::Key::R);
  settle(1.f);
  EXPECT_LT(bus().transform().position().z, 1.5f) << "rewound to the start";
}

TEST_F(Playthrough, AFullScreenAdFreezesTheLevelAndItResumesAsItWas) {
  openWithAds();
  placeBus({0.f, 1.7f, 5.f});
  const float fuel = gauge().fillAmount();
  tap("HUDCanvas/Pause");
  tap("HUDCanvas/PauseDialog/ResumeButton");  // an interstitial, when one is ready
  frames(1);
  // Either kind of full-screen ad will do for this test. When no interstitial was ready at the
  // resume, the bus is dropped with no lives left and the Yes button brings up the revive video.
  if (!ads_sdk::currentOverlay()) {
    // Show the revive video instead: the same full-screen freeze.
    GameplayScript::totalLifes = 0;
    dropIntoFallVolume();
    tap("HUDCanvas/ReviveDialog/Panel/YesButton");
    frames(1);
  }
  ASSERT_TRUE(ads_sdk::currentOverlay());
  const double t = engine->clock().time;
  // Read only once the ad is up. Fuel may burn between the first reading and this one, so the
  // level before the ad is compared with less-or-equal and the time under the ad with equality.
  const float during = gauge().fillAmount();
  frames(120);
  EXPECT_EQ(engine->clock().time, t) << "no game time under the ad";
  EXPECT_FLOAT_EQ(gauge().fillAmount(), during) << "no fuel burnt under the ad";
  EXPECT_LE(during, fuel);
  ads_sdk::closeOverlay();
  frames(3);
  EXPECT_FLOAT_EQ(timeScale(), 1.f);
  EXPECT_GT(engine->clock().time, t);
}

TEST_F(Playthrough, TheTrialClockAndTheFuelWaitForTheObjectivesOk) {
  std::string level = StuntLevel();
  // The clock object goes in just before the HUD's entry in the scene text. Should that entry not
  // be found, insert throws std::out_of_range instead of running the test without a clock.
  level.insert(level.find(R"({ "prefab": "hud/level_hud")"),
               R"({ "name": "Clock", "components": [ { "type": "Text3D" },
                    { "type": "TimeTrialScript", "leveltime": 60 } ] },
    )");
  openScene("Stunt", level);
  const float fuel = gauge().fillAmount();
  frames(240);
  EXPECT_FLOAT_EQ(timeScale(), 0.f) << "the level opens stopped";
  EXPECT_FLOAT_EQ(game::TimeTrialScript::currenttime, 60.f);
  EXPECT_FLOAT_EQ(gauge().fillAmount(), fuel);
  pressOk();
  settle(1.f);
  EXPECT_FLOAT_EQ(timeScale(), 1.f);
  // One second after OK the trial stands at 60 - 1 = 59. Had it run during the 240 frames before
  // OK, it would be well below that.
  EXPECT_NEAR(game::TimeTrialScript::currenttime, 59.f, 0.05f);
}

TEST_F(Playthrough, LeavingTiltForButtonsOrTheWheelLeavesTheSteerAtZero) {
  for (const char* option : {"ButtonsOption", "SteeringOption"}) {
    SCOPED_TRACE(option);
    store.setInt(game::keys::Controls, 3);
    input::setAcceleration({0.5f, 0.f, -0.85f});
    open();
    auto* in = engine->findObjectOfType<game::VehicleInput>();
    ASSERT_NE(in, nullptr);
    // The steer equals the x part of the acceleration set above, which proves tilt was in charge
    // before the switch.
    EXPECT_FLOAT_EQ(in->steerInput, 0.5f);
    tap("HUDCanvas/Pause");
    tap(std::string("HUDCanvas/PauseDialog/") + option);
    tap("HUDCanvas/PauseDialog/ResumeButton");
    frames(30);
    // The acceleration still has x at 0.5. A steer value left over from tilt, or one still read
    // from the device, would keep the bus turning with no button or wheel touched.
    EXPECT_FLOAT_EQ(in->steerInput, 0.f) << "the device is still tilted";
    // Puts the device level again, so that the tilt does not last beyond this pass.
    input::setAcceleration({0.f, 0.f, -1.f});
  }
}

}  // namespace

namespace {

// Every level's HUD keeps its nitro button (touch and Space) and its drift label after OK.
class LevelNitro : public LevelFixture, public ::testing::WithParamInterface<int> {};

TEST_P(LevelNitro, TheNitroButtonAndSpaceWorkAfterOk) {
  // Loads the game's real scene files in place of the small scenes written in the fixtures, so the
  // test also covers how each level overrides the shared HUD.
  engine->scenes().setSceneDirectory(COACHLINE_ASSET_DIR "/scenes");
  const std::string name = "Level" + std::to_string(GetParam());
  std::string error;
  ASSERT_TRUE(engine->scenes().loadNow(name, &error)) << error;
  frames(1);
  pressOk();
  frames(2);
  // The passenger levels show the driving controls once the driver has boarded.
  if (!shown("HUDCanvas/Nitro")) gameplay().ShowGameButtons();
  ASSERT_TRUE(shown("HUDCanvas/Nitro"));
  EXPECT_TRUE(shown("HUDCanvas/DriftButton/Label"));
  for (const char* gone : {"nitrobutton", "DriftButtonoff", "timebar", "Meter"})
    EXPECT_FALSE(shown(std::string("HUDCanvas/") + gone)) << gone;

  ASSERT_TRUE(ui::hold(hud("HUDCanvas/Nitro"), 7));
  frames(2);
  EXPECT_TRUE(game::VehicleNitro::NitroClicked) << "touch";
  ui::releaseHold(7);
  frames(2);
  // Checked between the two ways of pressing; a flag left on by the touch would otherwise make the
  // Space check pass by itself.
  EXPECT_FALSE(game::VehicleNitro::NitroClicked);
  input::setKey(input::Key::Space, true);
  frames(2);
  EXPECT_TRUE(game::VehicleNitro::NitroClicked) << "Space";
  input::setKey(input::Key::Space, false);
  frames(2);
  EXPECT_FALSE(game::VehicleNitro::NitroClicked);
}

// Range leaves out its end, so this runs Level1 to Level15; a sixteenth level needs 17 here.
INSTANTIATE_TEST_SUITE_P(Levels, LevelNitro, ::testing::Range(1, 16));

}  // namespace

namespace {

// The camera-height zones of Level4 ask for an eye five metres below the bus.
class LevelCamera : public WithAutopilot<LevelFixture> {};

TEST_F(LevelCamera, TheFollowCameraStaysAboveTheRoadThroughTheLowZone) {
  engine->scenes().setSceneDirectory(COACHLINE_ASSET_DIR "/scenes");
  std::string error;
  ASSERT_TRUE(engine->scenes().loadNow("Level4", &error)) << error;
  frames(1);
  // Starts above any real camera height, so the first frame replaces it.
  float lowest = 1e9f;
  bool zoned = false;
  // Ends at the finish or after 3600 frames, whichever comes first, so a bus that gets stuck
  // cannot hang the test.
  for (int i = 0; i < 60 * 60 && !GameplayScript::isGameComplete; ++i) {
    frames(1);
    auto* cam = vehicle::FollowCamera::main();
    ASSERT_NE(cam, nullptr);
    // Stays true once a negative height has been asked for, even after the bus has left the zone.
    zoned = zoned || cam->height < 0.f;
    lowest = std::min(lowest, cam->object().transform().position().y);
  }
  // Needed for the check below to mean anything: if the bus never met the zone, a camera at its
  // usual height would pass it easily.
  EXPECT_TRUE(zoned) << "the bus drove through the low zone";
  EXPECT_GT(lowest, 0.9f) << "the road's surface is at 0";
}

}  // namespace
