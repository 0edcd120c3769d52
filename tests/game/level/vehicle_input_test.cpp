// The player bus's input on Level1's road: the hand-over of one throttle demand to the vehicle,
// the stunt-finish override, drifting, the brake zoom and lights, tilt, and bad values.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>

#include "game/level/level_fixture.h"
#include "game_state/settings_keys.h"
#include "level/vehicle_input.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/lens_flare.h"
#include "platform/ui/pointers.h"
#include "platform/vehicle/follow_camera.h"
#include "platform/vehicle/vehicle_controller.h"

using namespace testing_support;
using game::VehicleInput;

namespace {

// Drives the player's bus on Level1 and checks what its input makes of each demand. SetUp() brings
// the bus to rest on the road and borrows its input, vehicle controller and rigid body. A test
// then feeds the input directly, through the HUD or through the accelerometer, runs frames, and
// reads the result from the vehicle, the camera, the lights or the settings store. Tilt and the
// stunt finish are static flags shared with the rest of the game, so tests set and read them
// without going through the bus.
class LevelBusInput : public LevelFixture {
 protected:
  void SetUp() override {
    openLevel1();
    // The level stands still under its objective dialog, so OK must come before the frames that
    // let the bus settle.
    pressOk();
    frames(60);  // settled on its wheels
    in = engine->findObjectOfType<VehicleInput>();
    ASSERT_NE(in, nullptr);
    bus = &in->object();
    car = bus->getComponent<vehicle::VehicleController>();
    body = bus->getComponent<physics::RigidBody>();
    ASSERT_NE(car, nullptr);
    ASSERT_NE(body, nullptr);
  }
  // Frames of 0.02 s, counted here as one physics step each; 100 of them make two seconds.
  void physicsSteps(int n) { frames(n, 0.02); }
  VehicleInput* in = nullptr;
  engine::SceneObject* bus = nullptr;
  vehicle::VehicleController* car = nullptr;
  physics::RigidBody* body = nullptr;
};

struct HandOverCase {
  const char* name;
  float forwardSpeed;  // set on the body just before the step
  float demand;        // throttle demand: + drive, - brake
  float throttle;      // what the vehicle applied
  float brake;
};

void PrintTo(const HandOverCase& c, std::ostream* os) {
  *os << c.name;
}

class LevelHandOver : public LevelBusInput, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(LevelHandOver, OneDemandDrivesBrakesAndReversesByTheVehiclesSpeed) {
  const HandOverCase c = GetParam();
  in->SetRaceInput(c.demand);
  // Set last, right before the single step, so that the bus still has this speed when the demand
  // is handed over.
  body->setVelocity(bus->transform().forward() * c.forwardSpeed);
  physicsSteps(1);
  EXPECT_FLOAT_EQ(car->appliedThrottle(), c.throttle);
  EXPECT_FLOAT_EQ(car->appliedBrake(), c.brake);
  EXPECT_NEAR(store.getFloat(game::keys::BusSpeed), car->forwardSpeed(), 1.f)
      << "published on the step";
}

// The sign of the speed decides what a demand means. At 5 forward, -1 brakes; at rest or rolling
// back, the same -1 becomes reverse throttle. Rolling back at 3, a demand of +1 brakes first
// instead of driving. A demand of 0.05 counts as none, while -0.5 is passed on in full, not
// reduced by that dead zone.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelHandOver,
    ::testing::Values(HandOverCase{"ForwardDriving", 5.f, 1.f, 1.f, 0.f},
                      HandOverCase{"ForwardBraking", 5.f, -1.f, 0.f, 1.f},
                      HandOverCase{"StandstillBrakeReverses", 0.f, -1.f, -1.f, 0.f},
                      HandOverCase{"StandstillThrottle", 0.f, 1.f, 1.f, 0.f},
                      HandOverCase{"RollingBackThrottleBrakes", -3.f, 1.f, 0.f, 1.f},
                      HandOverCase{"RollingBackBrakeReverses", -3.f, -1.f, -1.f, 0.f},
                      HandOverCase{"HalfBrakeAtStandstill", 0.f, -0.5f, -0.5f, 0.f},
                      HandOverCase{"TooLittleToCount", 0.f, 0.05f, 0.f, 0.f},
                      HandOverCase{"Nothing", 0.f, 0.f, 0.f, 0.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelBusInput, HoldingTheBrakeFromAStandstillReversesTheBus) {
  in->brakedown();
  physicsSteps(100);
  EXPECT_LT(car->forwardSpeed(), -1.f);
  EXPECT_LT(store.getFloat(game::keys::BusSpeed), -1.f) << "negative while reversing";
}

TEST_F(LevelBusInput, AfterTheStuntFinishTheBusHoldsFullLeftLockWhateverThePlayerSteers) {
  game::StuntFinalPositionShared::isOver = true;
  // Full right, the opposite of the forced left lock, so the two cannot be mistaken for each
  // other.
  in->SetSteerInput(1.f);
  physicsSteps(100);
  EXPECT_NEAR(car->wheelSteerAngle(), -car->maxSteerAngle, 1.f);
  // The steering is not set again afterwards. The wheels can turn right only if the override left
  // the player's value untouched.
  game::StuntFinalPositionShared::isOver = false;
  physicsSteps(100);
  EXPECT_GT(car->wheelSteerAngle(), 0.f) << "the player's steering again";
}

TEST_F(LevelBusInput, TheDriftToggleGoesOnOffOn) {
  engine::SceneObject* smoke = bus->findChild("DriftSmoke");
  ASSERT_NE(smoke, nullptr);
  ASSERT_FALSE(smoke->shownSelf());
  // The smoke and the traction control must switch together on each tap, in opposite directions.
  // The third tap shows that the button can switch drifting on again after switching it off.
  for (bool drifting : {true, false, true}) {
    tap("HUDCanvas/DriftButton");
    EXPECT_EQ(smoke->shownSelf(), drifting);
    EXPECT_EQ(car->tractionControl(), !drifting);
  }
}

TEST_F(LevelBusInput, TheBrakePullsTheCameraInToItsLimitAndLightsTheBrakeLights) {
  vehicle::FollowCamera* cam = vehicle::FollowCamera::main();
  ASSERT_NE(cam, nullptr);
  ASSERT_FLOAT_EQ(cam->distance, in->maxCameraDistance);
  engine::SceneObject* flare = bus->findChild("body/BackLightFlare");
  ASSERT_NE(flare, nullptr);
  // Both the flare and its first child must be on, so a half-lit pair counts as not lit.
  auto lit = [&] {
    return flare->getComponent<render::LensFlare>()->enabled() &&
           flare->child(0)->getComponent<render::LensFlare>()->enabled();
  };
  EXPECT_FALSE(lit());

  ASSERT_TRUE(ui::hold(hud("HUDCanvas/Brake"), 7));
  // No frame has run since the press: the lights follow the pedal at once, while the camera needs
  // time.
  EXPECT_TRUE(lit());
  frames(60);
  EXPECT_NEAR(cam->distance, in->maxCameraDistance - 0.6f, 0.02f) << "0.6 units a second";
  // Ten seconds at 0.6 a second could move the camera 6 units. It must stop exactly at its limit,
  // and the same holds on the way back out.
  frames(60 * 10);
  EXPECT_FLOAT_EQ(cam->distance, in->minCameraDistance);
  ui::releaseHold(7);
  EXPECT_FALSE(lit());
  frames(60);
  EXPECT_NEAR(cam->distance, in->minCameraDistance + 0.6f, 0.02f);
  frames(60 * 10);
  EXPECT_FLOAT_EQ(cam->distance, in->maxCameraDistance);
}

TEST_F(LevelBusInput, TiltSteersFromTheAccelerometerUntilAControlSetsTheSteering) {
  input::setAcceleration({0.3f, 0.f, -0.95f});
  in->SetTilt();
  EXPECT_TRUE(VehicleInput::istilt);
  // Read without a frame in between, so SetTilt() itself takes the first value, the x of the
  // acceleration. Later values arrive with the frames.
  EXPECT_FLOAT_EQ(in->steerInput, 0.3f);
  input::setAcceleration({-0.6f, 0.f, -0.8f});
  frames(1);
  EXPECT_FLOAT_EQ(in->steerInput, -0.6f);
  // Even a steering value of zero ends tilt mode, which is why the strong tilt set afterwards has
  // no effect.
  in->SetSteerInput(0.f);
  EXPECT_FALSE(VehicleInput::istilt);
  input::setAcceleration({0.9f, 0.f, -0.4f});
  frames(1);
  EXPECT_FLOAT_EQ(in->steerInput, 0.f);
}

TEST_F(LevelBusInput, AValueThatIsNotANumberIsRefusedAndTheDemandKept) {
  // A valid demand first, so that a refusal which reset it to zero would show. Infinity is refused
  // in the same way as NaN, and the steering keeps its earlier zero.
  in->SetRaceInput(0.5f);
  in->SetRaceInput(std::numeric_limits<float>::quiet_NaN());
  in->SetSteerInput(std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(in->throttleInput, 0.5f);
  EXPECT_FLOAT_EQ(in->steerInput, 0.f);
  EXPECT_EQ(logCount("SetRaceInput: ignored a value that is not a number"), 1);
  EXPECT_EQ(logCount("SetSteerInput: ignored a value that is not a number"), 1);
}

TEST_F(LevelBusInput, TheOnScreenPedalsAndButtonsReachTheBusThroughTheHud) {
  // Each hold has its own pointer id, so neither control takes over or releases the other. Both
  // values are checked before a frame runs, and go back to zero on release just as directly.
  ASSERT_TRUE(ui::hold(hud("HUDCanvas/Accelerator"), 5));
  ASSERT_TRUE(ui::hold(hud("HUDCanvas/RightButton"), 6));  // two thumbs at once
  EXPECT_FLOAT_EQ(in->throttleInput, 1.f);
  EXPECT_FLOAT_EQ(in->steerInput, 1.f);
  frames(120);
  EXPECT_GT(car->forwardSpeed(), 3.f);
  ui::releaseHold(6);
  ui::releaseHold(5);
  EXPECT_FLOAT_EQ(in->throttleInput, 0.f);
  EXPECT_FLOAT_EQ(in->steerInput, 0.f);
}

}  // namespace
