// What one level leaves behind for the next: a stunt finish reached in a level must not hold the
// bus of the following level, which may have no finish of its own to clear it.
#include <gtest/gtest.h>

#include "game/level/level_fixture.h"
#include "game_state/scene_lookups.h"
#include "game_state/settings_keys.h"
#include "game_state/shared_values.h"
#include "level/level_lookups.h"
#include "level/vehicle_input.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/pointers.h"
#include "platform/vehicle/vehicle_controller.h"
#include "support/with_autopilot.h"

using namespace testing_support;

namespace {

class LevelCarryOver : public LevelFixture {};

TEST_F(LevelCarryOver, ALevelWithoutAFinishStartsClearOfThePreviousLevelsFinish) {
  game::StuntFinalPositionShared::isOver = true;  // as the previous level's finish left it
  openScene("Mini", MiniLevel());
  EXPECT_FALSE(game::StuntFinalPositionShared::isOver);
}

TEST_F(LevelCarryOver, AfterAStuntFinishTheNextLevelsBusSteersTheWayTheButtonSays) {
  game::StuntFinalPositionShared::isOver = true;
  // Level4 is a parking level: no stunt finish in it.
  engine->scenes().setSceneDirectory(COACHLINE_ASSET_DIR "/scenes");
  std::string error;
  ASSERT_TRUE(engine->scenes().loadNow("Level4", &error)) << error;
  frames(1);
  pressOk();
  frames(1);
  ASSERT_TRUE(shown("HUDCanvas/RightButton"));
  ASSERT_TRUE(ui::hold(hud("HUDCanvas/RightButton"), 3));
  frames(100, 0.02);
  game::VehicleInput* in = game::FindPlayerVehicleInput();
  ASSERT_NE(in, nullptr);
  auto* car = in->object().getComponent<vehicle::VehicleController>();
  ASSERT_NE(car, nullptr);
  EXPECT_NEAR(car->wheelSteerAngle(), car->maxSteerAngle, 1.f) << "full right lock";
  ui::releaseHold(3);
}

}  // namespace

namespace {

// After a whole run a player buys bus 2 and plays the finale again: it must go as from a fresh
// start. Level12 left the physics schedule part-way through a step, and the finale's first frames
// then fell differently among the steps.
class LevelReplay : public WithAutopilot<LevelFixture> {
 protected:
  bool win(const char* scene, int bus) {
    store.setInt(game::keys::SelectedBus, bus);
    std::string error;
    EXPECT_TRUE(engine->scenes().loadNow(scene, &error)) << error;
    const int cash = store.getInt(game::keys::UserCash, 0);
    return framesUntil([&] { return store.getInt(game::keys::UserCash, 0) > cash; }, 120 * 60);
  }
};

TEST_F(LevelReplay, TheFinaleWithANewBusAfterEarlierLevelsGoesAsFromAFreshStart) {
  engine->scenes().setSceneDirectory(COACHLINE_ASSET_DIR "/scenes");
  for (const char* before : {"Level12", "Level13"}) {
    SCOPED_TRACE(before);
    ASSERT_TRUE(win(before, 1));
    const int falls = logCount("Respawning");
    EXPECT_TRUE(win("Level15", 2));
    EXPECT_EQ(logCount("Respawning"), falls) << "no falls";
  }
}

}  // namespace
