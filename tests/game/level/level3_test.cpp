// Level3, the first time trial: its rewind control and nitro bar. The autopilot's runs through it
// stand with the other trials in later_trials_test.cpp.
#include <gtest/gtest.h>

#include <string>

#include "game/level/level_fixture.h"
#include "level/time_lord.h"
#include "platform/engine/scene_manager.h"
#include "support/with_autopilot.h"

using namespace testing_support;

namespace {

class Level3 : public WithAutopilot<LevelFixture> {};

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
