// The HUD's guidance as a driver meets it: the marker towards the next goal with its distance,
// the trial clock on the HUD, and the first drive's hints, shown once per installation.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "game/level/level_fixture.h"
#include "game_state/player_settings.h"
#include "level/guide_marker.h"
#include "platform/render/text3d.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/follow_camera.h"

using namespace testing_support;

namespace {

// The mini level with a camera behind bus 1 (at 10, 0, 0) looking along +Z, and `extra` objects.
std::string GuideLevel(const std::string& extra) {
  std::string scene = MiniLevel();
  // This text must match MiniLevel's JSON to the character, spacing included, as it marks where
  // the new objects go.
  const std::string head = R"("objects": [)";
  // The objects land at the head of the list, before Cars. A comma is added after the extra text,
  // so it must hold at least one object and must not end in a comma itself; several objects may be
  // passed, separated by commas.
  scene.insert(scene.find(head) + head.size(), R"(
    { "name": "Main Camera", "position": [10, 3, -10], "components": [ { "type": "Camera" } ] },
    )" + extra + ",");
  return scene;
}

// Builds a group of two gates with only the first lit. The positions are pasted in as JSON arrays,
// such as [10, 0, 50], without quotes.
std::string Gates(const std::string& first, const std::string& second) {
  return R"({ "name": "checkpoints", "children": [
      { "name": "Gate1", "position": )" +
         first + R"( },
      { "name": "Gate2", "shown": false, "position": )" +
         second + R"( } ] })";
}

// Reads the marker and the clock from the HUD objects themselves, so the tests check what is
// displayed and not the script's internal values.
class Guidance : public LevelFixture {
 protected:
  float arrowAngle() {
    // A quaternion yields an angle without a sign, so the sign is taken from the z of its axis. A
    // picture turned 90 degrees clockwise has axis z -1, which gives -90 + 90 = 0, pointing right.
    const glm::quat q = hud("HUDCanvas/Guide/Arrow").transform().localRotation;
    // The pointer picture points up unturned.
    float a = glm::degrees(glm::angle(q)) * (glm::axis(q).z < 0 ? -1.f : 1.f) + 90.f;
    // fmod keeps the sign of its first argument, so 720 is added first to make it positive: a half
    // turn clockwise gives -180 + 90 = -90, which becomes 270.
    return std::fmod(a + 720.f, 360.f);
  }
  std::string distance() { return hud("HUDCanvas/Guide/Distance").getComponent<ui::Text>()->text; }
  std::string clock() { return hud("HUDCanvas/Clock/Text").getComponent<ui::Text>()->text; }
};

// A gate position as JSON text and the marker reading it must produce.
struct AimCase {
  const char* name;
  const char* gate;
  float angle;  // degrees counter-clockwise from the right: 90 is straight ahead
  const char* distance;
};

void PrintTo(const AimCase& c, std::ostream* os) {
  *os << c.name;
}

class GuidanceAim : public Guidance, public ::testing::WithParamInterface<AimCase> {};

TEST_P(GuidanceAim, TheArrowPointsAtTheLitGateAsTheCameraSeesItWithItsDistance) {
  const AimCase& c = GetParam();
  // The second gate is hidden and must not influence the arrow, so its position is arbitrary.
  openScene("Mini", GuideLevel(Gates(c.gate, "[0, 0, 0]")));
  pressOk();
  frames(1);
  ASSERT_TRUE(shown("HUDCanvas/Guide"));
  EXPECT_NEAR(arrowAngle(), c.angle, 0.5f);
  EXPECT_EQ(distance(), c.distance);
}

// Distances run from bus 1 at x 10, not from the camera ten metres behind it: a gate at z 50 reads
// 50 m, not 60. AheadRight is 10 across and 10 forward, so the root of 200, about 14.1, reads 14
// m.
INSTANTIATE_TEST_SUITE_P(Gates, GuidanceAim,
                         ::testing::Values(AimCase{"Ahead", "[10, 0, 50]", 90.f, "50 m"},
                                           AimCase{"Right", "[40, 0, 0]", 0.f, "30 m"},
                                           AimCase{"Left", "[-20, 0, 0]", 180.f, "30 m"},
                                           AimCase{"Behind", "[10, 0, -7.4]", 270.f, "7 m"},
                                           AimCase{"AheadRight", "[20, 0, 10]", 45.f, "14 m"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Guidance, PassingTheLitGateTurnsTheMarkerToTheNextThenToTheFinish) {
  openScene("Mini", GuideLevel(Gates("[10, 0, 50]", "[40, 0, 0]") + R"(,
    { "name": "Finish", "position": [10, 0, 200], "components": [ { "type": "StuntFinalPosition" } ] })"));
  pressOk();
  frames(1);
  EXPECT_EQ(distance(), "50 m");
  // As the gate does when passed: out of the group, the next one lit.
  engine::SceneObject* gates = engine->find("checkpoints");
  engine::SceneObject* first = gates->child(0);
  // The second gate is lit by its index before the first leaves the group, because the removal
  // moves it from child 1 to child 0. That is why child 0 is the one hidden further down.
  gates->child(1)->setShown(true);
  first->setShown(false);
  first->setParent(nullptr);
  frames(1);
  EXPECT_EQ(distance(), "30 m");
  EXPECT_NEAR(arrowAngle(), 0.f, 0.5f);
  gates->child(0)->setShown(false);  // the last gate gone: the finish
  frames(1);
  EXPECT_EQ(distance(), "200 m");
  EXPECT_NEAR(arrowAngle(), 90.f, 0.5f);
}

TEST_F(Guidance, OnFootItPointsAtTheBusThenOnceAboardAtTheTrafficStop) {
  // Walker, bus and stop stand in line at z -20, 0 and 100, so each pairing has its own distance:
  // 20, 100 or 120 m. The number alone tells which two points were measured.
  openScene("Mini", GuideLevel(R"({ "name": "Walker", "position": [10, 0, -20], "children": [
        { "name": "DoorSensor", "components": [ { "type": "PlayerSitInCar" } ] } ] },
    { "name": "Follow", "components": [ { "type": "FollowCamera" } ] },
    { "name": "TrafficPolice", "tag": "challan", "position": [10, 0, 100] })"));
  pressOk();
  engine::Ref<engine::SceneObject> walker(engine->find("Walker"));
  auto* follow = engine->find("Follow")->getComponent<vehicle::FollowCamera>();
  frames(1);
  EXPECT_EQ(distance(), "20 m") << "from the walker to the bus";
  walker->setShown(false);  // aboard, as the get-in button does
  // Boarding takes both steps, hiding the walker and handing the camera's target to the bus;
  // getting out below reverses both.
  follow->target = engine->find("/Cars/Bus1");
  frames(1);
  EXPECT_EQ(distance(), "100 m") << "from the bus to the stop";
  walker->setShown(true);  // out again
  follow->target = walker;
  frames(1);
  EXPECT_EQ(distance(), "120 m") << "got out: still the stop, not the bus again";
}

// Halves round up: 12.5 gives 13, where rounding to even would give 12. A huge finite distance is
// capped at 1000000000, but infinity is treated like NaN and gives 0.
TEST(GuideMarkerText, DistancesAreWholeMetresAndNeverNegativeOrNonsense) {
  EXPECT_EQ(game::GuideMarker::DistanceText(0.f), "0 m");
  EXPECT_EQ(game::GuideMarker::DistanceText(12.5f), "13 m");
  EXPECT_EQ(game::GuideMarker::DistanceText(-3.f), "0 m");
  EXPECT_EQ(game::GuideMarker::DistanceText(NAN), "0 m");
  EXPECT_EQ(game::GuideMarker::DistanceText(INFINITY), "0 m");
  EXPECT_EQ(game::GuideMarker::DistanceText(5e12f), "1000000000 m");
}

TEST_F(Guidance, ATrialLevelShowsItsClockOnTheHudCountingDownWithThe3DOne) {
  openScene("Mini", GuideLevel(R"({ "name": "Clock3D", "components": [
      { "type": "Text3D" }, { "type": "TimeTrialScript", "leveltime": 90 } ] })"));
  pressOk();
  frames(30);  // half a second
  ASSERT_TRUE(shown("HUDCanvas/Clock"));
  // After half a second 89.5 s remain, and the fraction is dropped: one minute and 29 seconds.
  EXPECT_EQ(clock(), "1 : 29");
  EXPECT_EQ(clock(), engine->find("Clock3D")->getComponent<render::Text3D>()->text);
  engine->setTimeScale(0.f);  // paused: it stands still
  // At the same frame length this is two seconds, which would bring the text to 1 : 27 if the
  // clock were still running.
  frames(120);
  EXPECT_EQ(clock(), "1 : 29");
}

TEST_F(Guidance, ALevelWithNothingToPointAtAndNoClockShowsNeitherMarkerNorClock) {
  openScene("Mini", GuideLevel(R"({ "name": "Scenery" })"));
  pressOk();
  frames(1);
  EXPECT_FALSE(shown("HUDCanvas/Guide"));
  frames(4);
  EXPECT_FALSE(shown("HUDCanvas/Clock"));
}

TEST_F(Guidance, TheFirstDriveShowsItsHintsOnceAndNotAfterARestartOfTheGame) {
  openLevel1();
  EXPECT_FALSE(shown("HUDCanvas/Hints")) << "not over the objective dialog";
  pressOk();
  frames(1);
  EXPECT_TRUE(shown("HUDCanvas/Hints"));
  for (const char* hint : {"Pedals", "Steer", "Nitro"})
    EXPECT_TRUE(shown(std::string("HUDCanvas/Hints/") + hint)) << hint;
  // This stored value is what must outlive the restart below and keep the hints away.
  EXPECT_EQ(store.getInt(game::player::HintsShown, 0), 1);
  frames(60 * 9);
  EXPECT_FALSE(shown("HUDCanvas/Hints")) << "they go after a few seconds";

  // A new launch of the game on the same store, the first level again.
  uiRuntime.reset();
  // The user interface is released before the restart, and then the world and the interface are
  // added again in the order the fixture's constructor uses.
  restartProcess();
  engine->addSubsystem(&world);
  uiRuntime = ui::installUi(nullptr, *engine);
  openLevel1();
  pressOk();
  frames(2);
  EXPECT_FALSE(shown("HUDCanvas/Hints"));
}

TEST_F(Guidance, ThePedalsCarryTheirNames) {
  openLevel1();
  pressOk();
  EXPECT_EQ(hud("HUDCanvas/Accelerator/Label").getComponent<ui::Text>()->text, "GAS");
  EXPECT_EQ(hud("HUDCanvas/Brake/Label").getComponent<ui::Text>()->text, "BRAKE");
  EXPECT_EQ(hud("HUDCanvas/DriftButton/Label").getComponent<ui::Text>()->text, "DRIFT");
  EXPECT_EQ(hud("HUDCanvas/Nitro/Label").getComponent<ui::Text>()->text, "N2O");
}

}  // namespace
