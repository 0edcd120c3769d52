// Pickups, the respawn pose they move, and the fuel gauge.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "game/level/objectives/stunt_fixture.h"
#include "game_state/settings_keys.h"
#include "level/objectives/fuel_script.h"
#include "level/objectives/stunt_final_position.h"
#include "platform/audio/audio.h"
#include "platform/physics/collider.h"

using namespace testing_support;
using game::GameplayScript;
using game::GetPoints;

namespace {

class StuntPickups : public StuntFixture {
 protected:
  bool fuelDialogShown() { return shown("HUDCanvas/OutOfFuelDialog"); }
};

struct RespawnCase {
  const char* name;
  // Any negative value means no pickup and so an expected respawn at z 0; NoPickupTheStart passes
  // -1.
  float pickupZ;  // the last pickup driven through before the fall; < 0: none
  float heading;  // the pickup's own heading in the level
};

// GoogleTest finds this overload by argument type and prints the case's name in a failure instead
// of the struct's raw bytes.
void PrintTo(const RespawnCase& c, std::ostream* os) {
  *os << c.name;
}

// WithParamInterface adds only the parameter. StuntPickups is already a test fixture, and
// TestWithParam would bring in a second ::testing::Test base.
class StuntRespawnCases : public StuntPickups, public ::testing::WithParamInterface<RespawnCase> {};

TEST_P(StuntRespawnCases, AFallRespawnsAtTheLastGiftOrFuelCanNotAtAGatePassedAfterIt) {
  const RespawnCase& c = GetParam();
  open();
  if (c.pickupZ >= 0.f) placeBus({0.f, 1.7f, c.pickupZ});
  placeBus({0.f, 1.7f, kGateZ[0]});  // the lit gate, passed after the pickup
  // Guards the order the test is about: if the gate had not been passed after the pickup, a
  // respawn at the pickup would say nothing about gates.
  ASSERT_EQ(gates().childCount(), 2u) << "the gate was passed";
  dropIntoFallVolume();

  const glm::vec3 at = bus().transform().position();
  const float expectZ = c.pickupZ >= 0.f ? c.pickupZ : 0.f;
  EXPECT_NEAR(at.z, expectZ, 0.05f);
  EXPECT_NEAR(at.x, 0.f, 0.05f);
  const glm::vec3 facing = bus().transform().forward();
  // With x as the first argument, 0 degrees is along +z and 90 along +x. A bus facing (1, 0, 0)
  // gives atan2(1, 0), which is 90 as for the gift; (-1, 0, 0) gives the fuel can's -90.
  const float heading = glm::degrees(std::atan2(facing.x, facing.z));
  EXPECT_NEAR(heading, c.heading, 1.f) << "the pickup's own orientation";
}

INSTANTIATE_TEST_SUITE_P(Stunt, StuntRespawnCases,
                         ::testing::Values(RespawnCase{"NoPickupTheStart", -1.f, 0.f},
                                           RespawnCase{"Gift", kGiftZ, 90.f},
                                           RespawnCase{"FuelCan", kFuelZ, -90.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StuntPickups, EachPickupIsTakenOnceWithItsSoundAndEffectAndPaysNothing) {
  open();
  // A balance other than zero shows both a payment and a reset when it is read again below.
  store.setInt(game::keys::UserCash, 70);
  // Sounds played while the level opened are dropped, so the count of "pop" below belongs to this
  // pickup.
  audio::clearPlayedForTests();
  placeBus({0.f, 1.7f, kGiftZ});
  frames(2);
  EXPECT_EQ(engine->find("Gift"), nullptr) << "taken";
  EXPECT_TRUE(engine->find("GiftFx")) << "the gift effect plays";
  EXPECT_EQ(TimesHeard("pop"), 1);
  settle(2.4f);
  EXPECT_EQ(engine->find("GiftFx"), nullptr) << "hidden again 2.2 s later";
  EXPECT_EQ(store.getInt(game::keys::UserCash, 0), 70);
}

TEST_F(StuntPickups, AFuelCanFillsTheGaugeExactlyFull) {
  open();
  gauge().setFillAmount(0.3f);
  placeBus({0.f, 1.7f, kFuelZ});
  EXPECT_NEAR(gauge().fillAmount(), 1.f, 0.001f);
  // The tolerance above would let 1.0005 through; this bound does not, so an overfilled gauge
  // fails.
  EXPECT_LE(gauge().fillAmount(), 1.f);
}

TEST_F(StuntPickups, TheGaugeStandsStillUntilOkAndAfterTheLevelIsComplete) {
  // The scene is opened without pressing OK, because the first two seconds must pass with the
  // objective dialog still up.
  openScene("Stunt", StuntLevel());
  const float start = gauge().fillAmount();
  settle(2.f);
  EXPECT_FLOAT_EQ(gauge().fillAmount(), start) << "before the objective's OK";
  pressOk();
  settle(2.f);
  // Two seconds at 0.01 a second take 0.02 off; the tolerance of 0.002 is worth 0.2 s of burning.
  EXPECT_NEAR(gauge().fillAmount(), start - 0.02f, 0.002f) << "1 % a second";
  gameplay().ShowGameComplete();
  const float done = gauge().fillAmount();
  settle(2.f);
  EXPECT_FLOAT_EQ(gauge().fillAmount(), done);
}

TEST_F(StuntPickups, AnEmptyGaugeRunsTheOutOfFuelStepOnceAndTheDialogASecondLater) {
  open();
  // At 1 % a second 0.001 lasts 0.1 s, so the gauge runs dry within the ten frames, well before
  // the dialog's one-second delay is over.
  gauge().setFillAmount(0.001f);
  frames(10);
  EXPECT_EQ(logCount("Out Of Fuel"), 1);
  EXPECT_FALSE(shown("HUDCanvas/Accelerator")) << "controls hidden at once";
  EXPECT_FALSE(fuelDialogShown());
  auto* finish = engine->findObjectOfType<game::StuntFinalPosition>();
  ASSERT_NE(finish, nullptr);
  EXPECT_FALSE(finish->enabled()) << "the finish is switched off";
  settle(1.2f);
  EXPECT_TRUE(fuelDialogShown());
  EXPECT_EQ(timeScale(), 0.f);
  // The dialog has stopped the clock. Without this no game time would pass in the next three
  // seconds, and a second "Out Of Fuel" could not show itself.
  engine->setTimeScale(1.f);
  settle(3.f);
  EXPECT_EQ(logCount("Out Of Fuel"), 1);
  EXPECT_FALSE(GameplayScript::isGameComplete && shown("HUDCanvas/GameCompleteDialog"));

  placeBus({0.f, 1.7f, kFinishZ - 6.f});
  EXPECT_EQ(logCount("final......"), 0) << "a switched-off finish does not count";
}

TEST_F(StuntPickups, AnEndpointCheersAndStays) {
  open();
  engine::SceneObject& end = engine->createObject("Goal");
  end.setTag("Endpoint");
  end.transform().localPosition = {0.f, 1.5f, 35.f};
  end.addComponent<physics::SphereCollider>().isTrigger = true;
  frames(1);
  placeBus({0.f, 1.7f, 35.f});
  EXPECT_EQ(logCount("complete"), 1);
  EXPECT_TRUE(engine->find("CongratsFx"));
  EXPECT_NE(engine->find("Goal"), nullptr);
  EXPECT_FALSE(GameplayScript::isGameComplete);
}

TEST_F(StuntPickups, TheSimpleGaugeDrainsFiveTimesFasterAndFreezesTheGameWhenEmpty) {
  open();
  // Left on, the 1 % a second of the level's own gauge would add to the 5 %, and two seconds would
  // end at 0.38 instead of 0.4.
  GetPoints::instance->checkfuel = false;  // this gauge alone
  auto& fuel = engine->createObject("SimpleFuel").addComponent<game::FuelScript>();
  // The script drains the image it is pointed at, here the same one the fixture's gauge() reads.
  fuel.fuelimage = &gauge();
  gauge().setFillAmount(0.5f);
  settle(2.f);
  EXPECT_NEAR(gauge().fillAmount(), 0.4f, 0.005f) << "5 % a second";
  gauge().setFillAmount(0.f);
  frames(3);
  EXPECT_EQ(timeScale(), 0.f);
  EXPECT_GE(logCount("LevelFailed"), 1);
}

}  // namespace
