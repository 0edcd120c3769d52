// Checkpoint gates and the stunt finish.
#include <gtest/gtest.h>

#include "game/level/objectives/stunt_fixture.h"
#include "game_state/settings_keys.h"
#include "level/objectives/stunt_fail_script.h"
#include "level/vehicle_input.h"
#include "platform/vehicle/follow_camera.h"

using namespace testing_support;
using game::GameplayScript;

namespace {

using StuntCourse = StuntFixture;

TEST_F(StuntCourse, GatesLightOneAtATimeEachAddingFifteenSecondsOnce) {
  open();
  // A known start, so that the gates bring the clock to 25, 40 and 55.
  game::TimeTrialScriptShared::currenttime = 10.f;
  ASSERT_EQ(gates().childCount(), 3u);
  EXPECT_TRUE(gates().child(0)->shownInScene());
  EXPECT_FALSE(gates().child(1)->shownInScene());

  // Gate 2 is touched while gate 1 is still the lit one.
  placeBus({0.f, 1.7f, kGateZ[1]});  // an unlit gate counts nothing
  EXPECT_FLOAT_EQ(game::TimeTrialScriptShared::currenttime, 10.f);

  const float expected[] = {25.f, 40.f, 55.f};
  for (int i = 0; i < 3; ++i) {
    // Drives through the gate in steps, from 8 before it to 8 past it, and then back onto it, so a
    // gate that counted twice would add 30 instead of 15.
    placeBus({0.f, 1.7f, kGateZ[i] - 8.f});
    placeBus({0.f, 1.7f, kGateZ[i]});
    placeBus({0.f, 1.7f, kGateZ[i] + 8.f});
    placeBus({0.f, 1.7f, kGateZ[i]});  // back through: the passed gate is gone
    EXPECT_FLOAT_EQ(game::TimeTrialScriptShared::currenttime, expected[i]) << "gate " << i;
    EXPECT_EQ(game::CheckPointScriptShared::checkpointcount, 0);
    // A passed gate leaves the group, so 2, 1 and then 0 remain, and the next gate is always child
    // 0.
    EXPECT_EQ(gates().childCount(), 2u - static_cast<unsigned>(i));
    if (i < 2) {
      EXPECT_TRUE(gates().child(0)->shownInScene()) << "the next gate is lit";
    }
  }
  EXPECT_EQ(engine->find("Gate3"), nullptr) << "the last gate leaves no gate lit";
}

TEST_F(StuntCourse, TheFinishTurnsTheBusOnItsHandbrakeAndCompletesOnce) {
  store.setInt(game::keys::CurrentLevel, 2);
  store.setInt(game::keys::totalLevels, 2);
  open();
  // First short of the finish and then into it, so the bus enters the volume from outside.
  placeBus({0.f, 1.7f, kFinishZ - 14.f});
  placeBus({0.f, 1.7f, kFinishZ - 6.f});
  EXPECT_EQ(logCount("final......"), 1);
  EXPECT_TRUE(game::StuntFinalPositionShared::isOver);
  EXPECT_EQ(hud("HUDCanvas/LevelEnd").getComponent<ui::Text>()->text, "Level Complete . . .");
  EXPECT_FALSE(shown("HUDCanvas/Accelerator"));
  EXPECT_FALSE(vehicle::FollowCamera::main()->target) << "the camera lets go";
  EXPECT_FLOAT_EQ(engine->findObjectOfType<game::VehicleInput>()->steerInput, -1.f);
  EXPECT_FALSE(engine->findObjectOfType<game::StuntFailScript>()->enabled());
  EXPECT_TRUE(engine->find("CongratsFx"));

  placeBus({0.f, 1.7f, kFinishZ - 14.f});
  placeBus({0.f, 1.7f, kFinishZ - 6.f});  // a second entry
  EXPECT_EQ(logCount("final......"), 1);

  // The fall script was switched off at the finish, so a bus that slides off the track afterwards
  // does not lose the level it has just completed.
  dropIntoFallVolume();
  EXPECT_EQ(logCount("Respawning"), 0) << "the switched-off fall volume catches nothing";

  settle(3.0f);
  EXPECT_FALSE(shown("HUDCanvas/GameCompleteDialog"));
  // The dialog has to come within one more second after the three that have passed without it.
  EXPECT_TRUE(framesUntil([&] { return shown("HUDCanvas/GameCompleteDialog"); }, 60));
  // Level 2 pays 2 * 500, and totalLevels moves from 2 to 3.
  EXPECT_EQ(store.getInt(game::keys::UserCash, 0), 1000);
  EXPECT_EQ(store.getInt(game::keys::totalLevels, 0), 3);
  // Longer than the dialog took to appear, so a second payment would show by now.
  settle(4.f);
  EXPECT_EQ(store.getInt(game::keys::UserCash, 0), 1000) << "paid once";
}

}  // namespace
