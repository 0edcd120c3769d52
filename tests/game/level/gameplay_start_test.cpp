// The run's opening: the objective dialog, the OK button, the controls of each scheme, the lives
// panel, and the choice of bus.
#include <gtest/gtest.h>

#include <ostream>

#include "game/level/level_fixture.h"
#include "game_state/settings_keys.h"
#include "level/vehicle_input.h"
#include "platform/input/input.h"
#include "platform/vehicle/follow_camera.h"
#include "platform/vehicle/vehicle_controller.h"

using namespace testing_support;
using game::GameplayScript;

namespace {

class LevelStart : public LevelFixture {};

// Two groups of HUD objects swap places at OK. The hints nitrobutton and DriftButtonoff are
// visible only while the dialog is up, and the pedals, steering and pause button only after it. A
// control added to the HUD belongs in one of these lists on both sides of the press.
TEST_F(LevelStart, BeforeOkNothingDrivesAfterOkTheControlsAndTheLivesPanelShow) {
  openScene("Mini", MiniLevel());
  EXPECT_TRUE(shown("HUDCanvas/ObjectiveDialog"));
  EXPECT_FLOAT_EQ(timeScale(), 0.f) << "the level opens stopped";
  for (const char* c : {"nitrobutton", "DriftButtonoff"})
    EXPECT_TRUE(shown(std::string("HUDCanvas/") + c)) << "the hint " << c;
  for (const char* c : {"Accelerator", "Brake", "LeftButton", "RightButton", "Steering", "Pause"})
    EXPECT_FALSE(shown(std::string("HUDCanvas/") + c)) << c << " before OK";
  ASSERT_NE(gameplay().livesPanel(), nullptr);
  EXPECT_FALSE(gameplay().livesPanel()->shownInScene());
  EXPECT_EQ(gameplay().livesPanel()->siblingIndex(), 0u) << "drawn beneath the HUD";
  EXPECT_EQ(GameplayScript::totalLifes, 2);
  EXPECT_TRUE(GameplayScript::isGameStarted);
  EXPECT_FALSE(GameplayScript::isGameComplete);

  pressOk();
  // The frame lets the per-frame code run before the HUD is read.
  frames(1);
  EXPECT_FALSE(shown("HUDCanvas/ObjectiveDialog"));
  EXPECT_TRUE(gameplay().livesPanel()->shownInScene());
  EXPECT_EQ(gameplay().lifeText->text, "Life:   2");
  for (const char* c :
       {"Accelerator", "Brake", "Pause", "DriftButton", "DriftButton/Label", "Nitro"})
    EXPECT_TRUE(shown(std::string("HUDCanvas/") + c)) << c;
  for (const char* c : {"nitrobutton", "DriftButtonoff", "timebar", "Meter"})
    EXPECT_FALSE(shown(std::string("HUDCanvas/") + c)) << c << " is only for the first look";
  EXPECT_FLOAT_EQ(timeScale(), 1.f);
}

TEST_F(LevelStart, TheLivesTextFollowsTheCounterEveryFrame) {
  openScene("Mini", MiniLevel());
  pressOk();
  // The counter is changed directly, with no fall or respawn, so the new text can only come from
  // the label reading the counter again.
  GameplayScript::totalLifes = 0;
  frames(1);
  EXPECT_EQ(gameplay().lifeText->text, "Life:   0");
}

// One stored control scheme and the steering objects it must bring up after OK.
struct SchemeCase {
  int controls;  // 0: never stored
  bool left, right, wheel, tilt;
};

// GoogleTest finds this by argument-dependent lookup and prints its text for a failing case in
// place of the raw bytes of the struct.
void PrintTo(const SchemeCase& c, std::ostream* os) {
  *os << "controls " << c.controls;
}

class LevelScheme : public LevelFixture, public ::testing::WithParamInterface<SchemeCase> {};

TEST_P(LevelScheme, OkShowsTheSteeringOfTheStoredScheme) {
  const SchemeCase c = GetParam();
  // Zero is not written, because a stored 0 would be a different case from a key that is absent.
  if (c.controls) store.setInt(game::keys::Controls, c.controls);
  openScene("Mini", MiniLevel());
  pressOk();
  frames(1);
  EXPECT_EQ(shown("HUDCanvas/LeftButton"), c.left);
  EXPECT_EQ(shown("HUDCanvas/RightButton"), c.right);
  EXPECT_EQ(shown("HUDCanvas/Steering"), c.wheel);
  EXPECT_TRUE(shown("HUDCanvas/Accelerator")) << "the pedals do not depend on the scheme";
  // The fixture clears the tilt flag before each test, so a true here was set by this level and
  // not left by an earlier case.
  EXPECT_EQ(game::VehicleInput::istilt, c.tilt);
}

// An absent key gives the same result as scheme 2, the two buttons. Scheme 1 shows the wheel alone
// and 3 shows no steering object, only the tilt flag. The value 5 lies outside these and brings up
// buttons and wheel together.
INSTANTIATE_TEST_SUITE_P(Controls, LevelScheme,
                         ::testing::Values(SchemeCase{0, true, true, false, false},
                                           SchemeCase{1, false, false, true, false},
                                           SchemeCase{2, true, true, false, false},
                                           SchemeCase{3, false, false, false, true},
                                           SchemeCase{5, true, true, true, false}),
                         [](const auto& info) {
                           return "Controls" + std::to_string(info.param.controls);
                         });

TEST_F(LevelStart, TiltStartsFromTheDevicesTiltAtOk) {
  store.setInt(game::keys::Controls, 3);
  // Steering is expected to equal the first component unchanged: 0.4 here and -0.7 after the
  // second reading. Both are set before the frame or press that should pick them up.
  input::setAcceleration({0.4f, 0.f, -0.9f});
  openScene("Mini", MiniLevel());
  pressOk();
  auto* in = engine->findObjectOfType<game::VehicleInput>();
  ASSERT_NE(in, nullptr);
  EXPECT_FLOAT_EQ(in->steerInput, 0.4f);
  input::setAcceleration({-0.7f, 0.f, -0.7f});
  frames(1);
  EXPECT_FLOAT_EQ(in->steerInput, -0.7f) << "tilt is read every frame";
}

// A stored bus number, the bus that must then be driven, and whether the fallback must be logged.
struct BusCase {
  int stored;  // 0: never stored
  int driven;
  bool logged;
};

void PrintTo(const BusCase& c, std::ostream* os) {
  *os << "stored bus " << c.stored;
}

class LevelBus : public LevelFixture, public ::testing::WithParamInterface<BusCase> {};

TEST_P(LevelBus, TheStoredBusIsDrivenAndItsPoseIsTheRespawnPose) {
  const BusCase c = GetParam();
  if (c.stored) store.setInt(game::keys::SelectedBus, c.stored);
  openLevel1();
  engine::SceneObject* cars = engine->findWithTag("Cars");
  ASSERT_NE(cars, nullptr);
  // The order of the children under Cars is the bus numbering: child 0 is bus 1. Exactly one of
  // them may be visible and take input; the others must be hidden and deaf to it.
  for (std::size_t i = 0; i < cars->childCount(); ++i) {
    auto* bus = cars->child(i);
    auto* v = bus->getComponent<vehicle::VehicleController>();
    ASSERT_NE(v, nullptr);
    const bool driven = static_cast<int>(i) + 1 == c.driven;
    EXPECT_EQ(bus->shownInScene(), driven) << bus->name();
    EXPECT_EQ(v->inputEnabled(), driven) << bus->name();
  }
  engine::SceneObject* bus = cars->child(static_cast<std::size_t>(c.driven - 1));
  ASSERT_NE(vehicle::FollowCamera::main(), nullptr);
  EXPECT_EQ(vehicle::FollowCamera::main()->target.get(), bus);
  // The same position is expected whichever bus is chosen, so the respawn point does not depend on
  // the selection.
  EXPECT_EQ(gameplay().lastCheckPointPosition, glm::vec3(0.f, 1.7f, 0.f));
  // An absent key falls back to bus 1 silently, while 9 and -1 fall back with one log line each.
  // The exact count also catches a message repeated on later frames.
  EXPECT_EQ(logCount("SelectedBus " + std::to_string(c.stored) + " has no bus; driving bus 1"),
            c.logged ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(SelectedBus, LevelBus,
                         ::testing::Values(BusCase{0, 1, false}, BusCase{3, 3, false},
                                           BusCase{5, 5, false}, BusCase{9, 1, true},
                                           BusCase{-1, 1, true}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so -1
                           // becomes Minus1.
                           const int s = info.param.stored;
                           return s == 0 ? std::string("Absent")
                                         : (s < 0 ? "Minus" + std::to_string(-s)
                                                  : "Bus" + std::to_string(s));
                         });

}  // namespace
