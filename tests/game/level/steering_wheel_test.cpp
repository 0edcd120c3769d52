// The on-screen steering wheel, driven by a pointer through the UI's hit testing.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "game/level/level_fixture.h"
#include "level/steering_wheel.h"
#include "level/vehicle_input.h"
#include "platform/ui/pointers.h"

using namespace testing_support;
using game::SteeringWheel;

namespace {

// A 400 px wheel in the middle of a 1920x1080 screen, steering "Receiver".
std::string WheelScene(const char* inputController) {
  // The first raw string stops just after the opening quote of the InputController value and the
  // second starts with its closing quote, so the path goes in bare, such as /Receiver. "Nobody"
  // has no components, which makes it a target that exists but cannot take the steering.
  return std::string(R"({ "scene": "Wheel", "objects": [
    { "name": "Receiver", "components": [ { "type": "VehicleInput" } ] },
    { "name": "Nobody" },
    { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Wheel", "components": [
        { "type": "UiRect", "size": [400, 400] },
        { "type": "Image", "picture": "wheel" },
        { "type": "EventTrigger" },
        { "type": "SteeringWheel", "UI_Element": "/Canvas/Wheel",
          "InputController": ")") +
         inputController + R"(" } ] } ] } ] })";
}

// Half of 1920x1080. The radius of 150 stays inside the 200 px half size of the wheel, so points
// on the rim hit it: Rim(0) is (960, 690).
constexpr glm::vec2 kCentre{960.f, 540.f};
constexpr float kRim = 150.f;

// On the rim, `deg` clockwise from the top.
glm::vec2 Rim(float deg) {
  // Sine goes to x and cosine to y, so 0 degrees points up and 90 points right. Negative degrees
  // run anticlockwise.
  const float a = glm::radians(deg);
  return kCentre + kRim * glm::vec2(std::sin(a), std::cos(a));
}

// Opens the wheel scene and plays one pointer on it. The two pointers are borrowed from the scene
// that is open, so they must be fetched again after another openScene().
class LevelWheel : public LevelFixture {
 protected:
  void open(const char* target = "/Receiver") {
    openScene("Wheel", WheelScene(target));
    wheel = engine->findObjectOfType<SteeringWheel>();
    ASSERT_NE(wheel, nullptr);
    receiver = engine->find("Receiver")->getComponent<game::VehicleInput>();
  }
  // Press at the top, follow the rim (or the given points), stay held.
  void drag(const std::vector<glm::vec2>& points) {
    // The press at the top sets the angle from which the moves are measured. The moves follow
    // without a frame between them, so each must be handled as it arrives.
    ASSERT_TRUE(ui::pointerDown(1, Rim(0.f)));
    for (glm::vec2 p : points) ui::pointerMove(1, p);
  }
  SteeringWheel* wheel = nullptr;
  game::VehicleInput* receiver = nullptr;
};

struct DragCase {
  const char* name;
  std::vector<glm::vec2> points;
  float angle;  // wheelAngle after the drag
};

void PrintTo(const DragCase& c, std::ostream* os) {
  *os << c.name;
}

class LevelWheelDrag : public LevelWheel, public ::testing::WithParamInterface<DragCase> {};

TEST_P(LevelWheelDrag, TheWheelFollowsThePointerRoundItsCentreAndSendsItsShare) {
  const DragCase c = GetParam();
  open();
  drag(c.points);
  frames(1);
  EXPECT_NEAR(wheel->wheelAngle, c.angle, 0.05f);
  // 200 degrees is full lock: 100 gives 0.5 and -200 gives -1.
  EXPECT_NEAR(receiver->steerInput, c.angle / 200.f, 1e-3f);
  const glm::quat q = engine->find("Wheel")->transform().localRotation;
  // The angle of a quaternion carries no sign, so the direction is taken from the z axis. Turning
  // right is a negative rotation about z, hence the minus in the check below.
  const float turned = glm::degrees(glm::angle(q)) * (glm::axis(q).z < 0 ? -1.f : 1.f);
  EXPECT_NEAR(turned, -c.angle, 0.05f) << "the picture turns with it";
}

// The angle is the sum of the steps between points. HalfRight adds 45 and 55 to reach 100;
// NearlyBackToTheTop goes 60, then back 50 and 8, leaving 2. FullRight passes the bottom of the
// wheel and would reach 260, but stops at 200. The two points near the centre lie about 16 px from
// it, and there the wheel does not move.
INSTANTIATE_TEST_SUITE_P(
    Drags, LevelWheelDrag,
    ::testing::Values(
        DragCase{"FullRight", {Rim(45), Rim(90), Rim(135), Rim(179), Rim(225), Rim(260)}, 200.f},
        DragCase{"HalfRight", {Rim(45), Rim(100)}, 100.f},
        DragCase{"HalfLeft", {Rim(-45), Rim(-100)}, -100.f},
        DragCase{"FullLeft", {Rim(-90), Rim(-179), Rim(-250)}, -200.f},
        DragCase{"WithinTwentyPixelsOfTheCentre",
                 {kCentre + glm::vec2(12.f, 10.f), kCentre + glm::vec2(-15.f, -5.f)},
                 0.f},
        DragCase{"NearlyBackToTheTop", {Rim(60), Rim(10), Rim(2)}, 2.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelWheel, ReleasedItSpringsBackAtTwoHundredDegreesASecondWithoutOvershooting) {
  open();
  drag({Rim(45), Rim(100)});
  ASSERT_TRUE(ui::pointerUp(1, Rim(100)));
  EXPECT_FALSE(wheel->wheelBeingHeld);
  // No frame has run since the release, so the angle is still the one of the drag.
  EXPECT_NEAR(wheel->wheelAngle, 100.f, 0.05f);
  frames(15);  // 0.25 s
  EXPECT_NEAR(wheel->wheelAngle, 50.f, 0.1f);
  // 16 frames at 200 degrees a second would cover about 53, more than the 50 left. The exact zero
  // below shows that the wheel stops there instead of swinging past.
  frames(16);
  EXPECT_EQ(wheel->wheelAngle, 0.f);
  EXPECT_EQ(receiver->steerInput, 0.f);
}

TEST_F(LevelWheel, ItCanBeGrabbedInTheFrameItFirstAppears) {
  std::string scene = WheelScene("/Receiver");
  // 16 is the length of the text searched for, including its comma, so the replacement swaps the
  // whole of it and adds the hidden flag.
  scene.replace(scene.find(R"("name": "Wheel",)"), 16, R"("name": "Wheel", "shown": false,)");
  openScene("Wheel", scene);
  engine::SceneObject* w = engine->find("Canvas")->findChild("Wheel");
  ASSERT_NE(w, nullptr);
  w->setShown(true);  // as the OK button shows the driving controls, before any start of its own
  wheel = w->getComponent<SteeringWheel>();
  drag({Rim(45), Rim(100)});
  EXPECT_TRUE(wheel->wheelBeingHeld);
  frames(1);
  EXPECT_NEAR(wheel->wheelAngle, 100.f, 0.05f);
}

TEST_F(LevelWheel, HeldItKeepsItsAngle) {
  open();
  drag({Rim(45), Rim(100)});
  // One second without a move. A released wheel would be back at zero after half of it.
  frames(60);
  EXPECT_NEAR(wheel->wheelAngle, 100.f, 0.05f);
}

TEST_F(LevelWheel, WhileShownItClearsTiltEveryFrame) {
  open();
  for (int i = 0; i < 3; ++i) {
    // Set again before each frame, since a wheel that cleared the flag only once would pass the
    // first round.
    game::VehicleInput::istilt = true;
    frames(1);
    EXPECT_FALSE(game::VehicleInput::istilt);
  }
}

TEST_F(LevelWheel, AnInputControllerWithoutAVehicleInputIsAnErrorEachFrame) {
  open("/Nobody");
  frames(2);
  // One more than the two frames run here, as opening the scene already brings the first message.
  EXPECT_EQ(logCount("Message SetSteerInput to /Nobody has no receiver"), 3);
}

}  // namespace
