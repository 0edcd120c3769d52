// The showroom: the orbit camera's drift, drag, clamp and smoothing; the turntable; the pointer
// over the selected bus.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "game/level/level_fixture.h"
#include "game_state/settings_keys.h"
#include "menus/bus_rotation.h"
#include "menus/car_pointer_script.h"
#include "menus/mouse_orbit_script.h"
#include "platform/engine/engine.h"
#include "platform/engine/screen.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/ui/widgets.h"
#include "support/screen_sizes.h"

using namespace testing_support;
using game::MouseOrbitScript;

namespace {

// Splices the two numbers into the scene text between raw string pieces. The camera starts at a
// yaw of 40 degrees, and the drag area is a fully transparent image stretched over the whole
// canvas, so a swipe that starts anywhere on screen lands on it.
std::string OrbitScene(float startPitch, float lerpSpeed) {
  return R"({ "scene": "Orbit", "objects": [
    { "name": "Target", "position": [1, 2, 3] },
    { "name": "Cam", "position": [0, 5, -10], "rotation": [)" +
         std::to_string(startPitch) + R"(, 40, 0],
      "components": [ { "type": "Camera" },
        { "type": "MouseOrbitScript", "target": "/Target", "lerpSpeed": )" +
         std::to_string(lerpSpeed) + R"( } ] },
    { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Drag", "components": [
        { "type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
        { "type": "Image", "color": [0, 0, 0, 0] }, { "type": "EventTrigger" } ] } ] } ] })";
}

class Showroom : public LevelFixture {
 protected:
  MouseOrbitScript& orbit() { return *engine->find("/Cam")->getComponent<MouseOrbitScript>(); }
  engine::Transform& cam() { return engine->find("/Cam")->transform(); }
  ui::EventTrigger& dragArea() {
    return *engine->find("/Canvas/Drag")->getComponent<ui::EventTrigger>();
  }
  // One frame of pointer motion while held.
  void dragFrame(float dx, float dy) {
    // Opening an input frame before and after keeps this motion to the one frame run here;
    // otherwise a later frame could count it again.
    input::beginFrame();
    input::addMouseMotion(dx, dy);
    dragArea().drag({});
    frames(1);
    input::beginFrame();
  }
};

class ShowroomFrameRate : public Showroom, public ::testing::WithParamInterface<double> {};

TEST_P(ShowroomFrameRate, IdleSpinIsAFixedStepPerFrameWhateverTheFrameTime) {
  openScene("Orbit", OrbitScene(20.f, 15.f));
  const float yaw = orbit().yaw();
  const float pitch = orbit().pitch();
  frames(10, GetParam());
  // Ten frames give 0.5 degrees at every rate, although they last a third of a second at 30 frames
  // a second and about 0.07 s at 144.
  EXPECT_NEAR(orbit().yaw() - yaw, 10 * 0.05f, 1e-4f);
  EXPECT_NEAR(orbit().pitch(), pitch, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, ShowroomFrameRate,
                         ::testing::Values(1.0 / 30.0, 1.0 / 60.0, 1.0 / 144.0));

TEST_F(Showroom, StartAnglesAreReadAsZeroTo360AndThePitchIsClampedOnTheFirstFrame) {
  struct Case {
    float startPitch, pitchAfter;
  };
  // A start of -10 is read as 350, which is above the upper limit and so ends at 80, not at -10.
  // The yaw of 40.05 shows that opening the scene has already run one frame of drift.
  for (Case c : {Case{20.f, 20.f}, Case{-10.f, 80.f}, Case{85.f, 80.f}}) {
    SCOPED_TRACE(c.startPitch);
    openScene("Orbit", OrbitScene(c.startPitch, 15.f));
    EXPECT_NEAR(orbit().pitch(), c.pitchAfter, 1e-3f);
    EXPECT_NEAR(orbit().yaw(), 40.f + 0.05f, 1e-3f);
  }
}

TEST_F(Showroom, ClampAngleUnwindsOneTurnThenClamps) {
  struct Case {
    float in, out;
  };
  // Only angles beyond a full turn are unwound: 350 stays 350 and is clamped to 80, while -370
  // becomes -10 and 370 becomes 10. -400 unwinds to -40 and is then held at -20.
  for (Case c : {Case{350.f, 80.f}, Case{-370.f, -10.f}, Case{370.f, 10.f}, Case{-400.f, -20.f},
                 Case{30.f, 30.f}, Case{-20.f, -20.f}})
    EXPECT_FLOAT_EQ(MouseOrbitScript::ClampAngle(c.in, -20.f, 80.f), c.out) << c.in;
}

TEST_F(Showroom, AFactorOfOneOrMoreJumpsToTheGoalLessMovesPartWay) {
  openScene("Orbit", OrbitScene(20.f, 60.f));  // 60 x 1/60 s = 1
  EXPECT_NEAR(glm::distance(cam().position(), orbit().position), 0.f, 1e-4f);
  // The absolute value is needed because a quaternion and its negative describe the same rotation,
  // so a dot product of -1 is a match too.
  EXPECT_NEAR(std::abs(glm::dot(cam().rotation(), orbit().rotation)), 1.f, 1e-6f);
  // The goal sits `distance` behind the target along the line of sight, above it when pitched.
  const glm::vec3 target{1, 2, 3};
  EXPECT_NEAR(glm::distance(orbit().position, target), 10.f, 1e-4f);
  EXPECT_GT(orbit().position.y, target.y);
  const glm::vec3 look = orbit().rotation * glm::vec3(0, 0, 1);
  EXPECT_NEAR(glm::dot(glm::normalize(target - orbit().position), look), 1.f, 1e-5f);

  // The factor is now 15 x 1/60 = 0.25, so the camera still trails its goal after the opening
  // frame. The goal keeps drifting, which is why the later check asks for a smaller gap and not
  // for none.
  openScene("Orbit", OrbitScene(20.f, 15.f));  // a quarter of the way each frame
  const float left = glm::distance(cam().position(), orbit().position);
  EXPECT_GT(left, 0.1f);
  frames(30);
  EXPECT_LT(glm::distance(cam().position(), orbit().position), left);
}

// At the default gains one point of the 1080-high reference resolution turns 180 / 1920 degrees.
constexpr float kYawPerPoint = 180.f / 1920.f;
// This comes to 0.09375 x 0.48 = 0.045 degrees a point, so a vertical drag turns the camera about
// half as far as a horizontal one.
constexpr float kPitchPerPoint = kYawPerPoint * 120.f / 250.f;

TEST_F(Showroom, DragTurnsAndTiltsWithinTheLimitsAndTheDriftResumesAfterwards) {
  // At a height of 1080 one pixel is one reference point, so the drag distances below can be
  // multiplied by the gains directly.
  engine::Screen::setSize(1920, 1080);
  openScene("Orbit", OrbitScene(20.f, 15.f));
  dragArea().press({});
  const float yaw = orbit().yaw();
  dragFrame(2.f, 0.f);
  EXPECT_TRUE(orbit().isDrag);
  EXPECT_TRUE(logs.contains("Drag"));
  // Two points make 0.1875 degrees. The tolerance is far below the 0.05 of idle drift, so this
  // also shows that the drift pauses during a drag.
  EXPECT_NEAR(orbit().yaw() - yaw, 2.f * kYawPerPoint, 1e-4f);

  dragFrame(0.f, 50.f);  // upwards lowers the camera
  EXPECT_NEAR(orbit().pitch(), 20.f - 50.f * kPitchPerPoint, 1e-3f);
  // From 17.75 degrees this asks for 45 less, which is -27.25 and stops at the lower limit. The
  // next drag asks for 135 more and stops at the upper one.
  dragFrame(0.f, 1000.f);
  EXPECT_FLOAT_EQ(orbit().pitch(), -20.f);
  dragFrame(0.f, -3000.f);  // downwards raises it
  EXPECT_FLOAT_EQ(orbit().pitch(), 80.f);

  dragArea().release({});
  EXPECT_FALSE(orbit().isDrag);
  const float afterDrag = orbit().yaw();
  frames(1);
  EXPECT_NEAR(orbit().yaw() - afterDrag, 0.05f, 1e-4f);
  EXPECT_FLOAT_EQ(orbit().pitch(), 80.f);
}

class ShowroomSwipe : public Showroom, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  // The screen size outlives the test, so it is put back for whichever test runs next.
  void TearDown() override { engine::Screen::setSize(1920, 1080); }
};

// A mouse swipe across the drag area, through the input module and the UI's hit testing, the
// way SDL reports one: the pointer moves and the motion counts.
TEST_P(ShowroomSwipe, AcrossTheScreenIsAboutHalfATurnOnEveryScreen) {
  const auto [w, h] = GetParam();
  engine::Screen::setSize(w, h);
  openScene("Orbit", OrbitScene(20.f, 15.f));
  const float before = orbit().yaw();
  const int steps = 20;
  // The swipe covers 90 percent of the width, from 5 to 95 percent, in 20 equal moves; at 1280
  // wide each is 57.6 pixels.
  const float step = float(w) * 0.9f / steps;
  glm::vec2 at(float(w) * 0.05f, float(h) * 0.5f);
  input::beginFrame();
  // The pointer goes down in a frame of its own, before any motion, so that the moves that follow
  // belong to a press already under way.
  input::setPointer(0, at, true);
  frames(1);
  for (int i = 0; i < steps; ++i) {
    input::beginFrame();
    at.x += step;
    input::addMouseMotion(step, 0.f);
    input::setPointer(0, at, true);
    frames(1);
  }
  input::beginFrame();
  input::setPointer(0, at, false);
  frames(1);
  input::beginFrame();
  // Pixels become reference points by height: 1152 pixels on 1280x720 are 1728 points, or 162
  // degrees. The same sum gives 121.5 on 1024x768 and 202.5 on 2400x1080, all inside the fixed
  // bounds below.
  const float points = float(w) * 0.9f * 1080.f / float(h);
  const float drift = (steps + 2) * 0.05f;
  // The tolerance includes the drift itself, so the check holds whether the drift ran in all 22
  // frames or in none.
  EXPECT_NEAR(orbit().yaw() - before, points * kYawPerPoint + drift, 0.5f + drift);
  EXPECT_GT(orbit().yaw() - before, 110.f) << "a swipe across the screen turns it round";
  EXPECT_LT(orbit().yaw() - before, 240.f);
}

INSTANTIATE_TEST_SUITE_P(Screens, ShowroomSwipe,
                         ::testing::Values(ScreenSize{1280, 720}, ScreenSize{1024, 768},
                                           ScreenSize{1920, 1080}, ScreenSize{2400, 1080}),
                         ScreenSizeTestName);

TEST_F(Showroom, TheTurntableTurns30DegreesASecondOfGameTimeAndStopsWithTheClock) {
  openScene("Spin", R"({ "scene": "Spin", "objects": [
    { "name": "Table", "components": [ { "type": "BusRotation" } ] } ] })");
  engine::Transform& t = engine->find("/Table")->transform();
  frames(60);
  // Turning the forward axis and taking atan2 of x and z gives the heading about the vertical
  // axis. With the opening frame, 61 frames of half a degree make 30.5.
  const glm::vec3 f = t.rotation() * glm::vec3(0, 0, 1);
  EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), 30.f + 30.f / 60.f, 1e-2f);  // + the opening
  EXPECT_NEAR(f.y, 0.f, 1e-5f);
  EXPECT_NEAR(glm::length(t.rotation()), 1.f, 1e-6f);
  const glm::quat before = t.rotation();
  engine::Time::setTimeScale(0.f);
  frames(30);
  EXPECT_EQ(before, t.rotation());
  // The time scale is static, so leaving it at zero would stop the clock for later tests.
  engine::Time::setTimeScale(1.f);
}

TEST_F(Showroom, ThePointerFollowsTheSelectedBusAtItsOwnHeight) {
  store.setInt(game::keys::SelectedBus, 3);
  // The stored selection of 3 picks the third child of Cars, C. The pointer starts at height 9 and
  // C at height 1, so the two heights cannot be confused.
  openScene("Pointer", R"({ "scene": "Pointer", "objects": [
    { "name": "Cars", "children": [
      { "name": "A", "position": [1, 0, 0] }, { "name": "B", "position": [2, 0, 0] },
      { "name": "C", "position": [5, 1, 7], "rotation": [0, 60, 0] },
      { "name": "D" }, { "name": "E" } ] },
    { "name": "Pointer", "position": [0, 9, 0], "components": [ { "type": "CarPointerScript" } ] }
  ] })");
  auto* pointer = engine->find("/Pointer");
  EXPECT_EQ(pointer->getComponent<game::CarPointerScript>()->SelectedCar.get(),
            engine->find("/Cars/C"));
  engine::Transform& t = pointer->transform();
  EXPECT_NEAR(glm::distance(t.position(), glm::vec3(5, 9, 7)), 0.f, 1e-5f);

  // The bus moves in all three axes, yet the pointer should take over just x and z, going to (-3,
  // 9, 2) after one frame.
  engine->find("/Cars/C")->transform().localPosition = {-3, 4, 2};
  engine->find("/Cars/C")->transform().setLocalEulerAngles({0, 100, 0});
  frames(1);
  EXPECT_NEAR(glm::distance(t.position(), glm::vec3(-3, 9, 2)), 0.f, 1e-5f);
  const glm::vec3 f = t.rotation() * glm::vec3(0, 0, 1);
  EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), 100.f, 1e-3f);  // the bus's heading
  const glm::vec3 up = t.rotation() * glm::vec3(1, 0, 0);         // rolled 90: +X points up
  EXPECT_NEAR(up.y, 1.f, 1e-5f);
}

}  // namespace
