// Level3, the first time trial, played headless by the autopilot through the on-screen controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "autopilot/autopilot.h"
#include "game/level/level_fixture.h"
#include "game_state/settings_keys.h"
#include "game_state/shared_values.h"
#include "level/time_lord.h"
#include "level/time_trial_script.h"
#include "platform/engine/scene_manager.h"

using namespace testing_support;

namespace {

// Runs the real Level3 scene with the autopilot registered as an engine subsystem for the whole
// life of the test, so each frame the test runs also gives the bot its turn.
class Level3 : public LevelFixture {
 protected:
  Level3() { engine->addSubsystem(&bot); }
  ~Level3() override {
    // The bot is a member of this class and dies before the base destructor resets the engine, so
    // it has to be unregistered here, while both still exist.
    engine->removeSubsystem(&bot);
    // The clock is a static that outlives the engine, and ClearRunState does not reset it.
    game::TimeTrialScriptShared::currenttime = 0.f;
  }
  autopilot::Autopilot bot;
};

// Each control scheme: the buttons, the wheel, the tilt.
class Level3Scheme : public Level3, public ::testing::WithParamInterface<int> {};

TEST_P(Level3Scheme, TheAutopilotBeatsTheClockThroughEveryGateAndIsPaid) {
  store.setInt(game::keys::Controls, GetParam());
  store.setInt(game::keys::CurrentLevel, 3);
  store.setInt(game::keys::totalLevels, 3);
  engine->scenes().setSceneDirectory(COACHLINE_ASSET_DIR "/scenes");
  std::string error;
  ASSERT_TRUE(engine->scenes().loadNow("Level3", &error)) << error;
  frames(1);
  engine::SceneObject* gates = engine->find("checkpoints");
  ASSERT_TRUE(gates);
  ASSERT_EQ(gates->childCount(), 5u);

  float leastLeft = game::TimeTrialScriptShared::currenttime;
  // 99 means "not recorded yet". The level has five gates, so no real count can equal it, and only
  // the first frame with isOver set writes the number.
  std::size_t gatesLeftAtFinish = 99;
  bool finished = false;
  bool boosted = false;
  // 150 * 60 is 9000 frames, or 150 s at 60 frames a second. The loop ends earlier, once the pay
  // arrives.
  for (int frame = 0; frame < 150 * 60 && !finished; ++frame) {
    frames(1);
    if (!game::StuntFinalPositionShared::isOver)
      leastLeft = std::min(leastLeft, game::TimeTrialScriptShared::currenttime);
    else if (gatesLeftAtFinish == 99)
      gatesLeftAtFinish = gates->childCount();
    ASSERT_FALSE(shown("HUDCanvas/GameFailDialog")) << "lost at frame " << frame;
    finished = store.getInt(game::keys::UserCash, 0) > 0;
    // Latched, so that a boost which has ended before the finish still counts.
    boosted = boosted || game::VehicleNitroShared::NitroClicked;
  }
  ASSERT_TRUE(finished) << "no completion within 150 s";
  EXPECT_EQ(logCount("final......"), 1);
  EXPECT_EQ(logCount("Respawning"), 0) << "it never left the track";
  EXPECT_EQ(gatesLeftAtFinish, 0u) << "all five gates passed";
  EXPECT_GT(leastLeft, 5.f) << "the clock never came close";
  EXPECT_TRUE(boosted) << "over the boost pad";
  EXPECT_EQ(store.getInt(game::keys::UserCash, 0), 1500);
  EXPECT_EQ(store.getInt(game::keys::totalLevels, 0), 4);
}

INSTANTIATE_TEST_SUITE_P(Controls, Level3Scheme, ::testing::Values(2, 1, 3), [](const auto& info) {
  return std::string(info.param == 1 ? "Wheel" : info.param == 3 ? "Tilt" : "Buttons");
});

TEST_F(Level3, CarriesTheRewindControlAndTheNitroBar) {
  engine->scenes().setSceneDirectory(COACHLINE_ASSET_DIR "/scenes");
  std::string error;
  ASSERT_TRUE(engine->scenes().loadNow("Level3", &error)) << error;
  frames(1);
  pressOk();
  // A rewind needs movements to play back. These frames let the level record some, which the check
  // on targetMovements confirms before the button is tapped.
  frames(90);
  EXPECT_TRUE(shown("HUDCanvas/RewindButton"));
  EXPECT_TRUE(shown("HUDCanvas/NitroBar"));
  auto* lord = engine->findObjectOfType<game::TimeLord>();
  ASSERT_TRUE(lord);
  ASSERT_FALSE(lord->targetMovements.empty());
  tap("HUDCanvas/RewindButton");
  EXPECT_TRUE(lord->reversing()) << "the tap started a rewind";
  frames(60);
  EXPECT_FALSE(lord->reversing());
  EXPECT_TRUE(lord->recordMoment);
}

}  // namespace
