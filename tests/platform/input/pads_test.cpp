/*
 * Checks how game controllers feed the same key and axis state as the keyboard. Buttons, triggers
 * and the left stick become virtual keys, while triggers and stick can also be read as axes.
 * Events name their pad by id, and the input code keeps pads apart so that it can merge them and
 * let go of one that is unplugged. State carries over from one frameWith() to the next within a
 * test, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include "input_fixture.h"

namespace {

using input::Key;
using input_testing::padAxis;
using input_testing::padButton;
using input_testing::padRemoved;

class InputPads : public input_testing::InputFixture {};

TEST_F(InputPads, ButtonsAreVirtualKeys) {
  const std::pair<SDL_GameControllerButton, Key> table[] = {
      {SDL_CONTROLLER_BUTTON_A, Key::PadA},
      {SDL_CONTROLLER_BUTTON_B, Key::PadB},
      {SDL_CONTROLLER_BUTTON_X, Key::PadX},
      {SDL_CONTROLLER_BUTTON_Y, Key::PadY},
      {SDL_CONTROLLER_BUTTON_BACK, Key::PadBack},
      {SDL_CONTROLLER_BUTTON_START, Key::PadStart},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::PadLeftShoulder},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::PadRightShoulder},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::PadDpadUp},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::PadDpadDown},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::PadDpadLeft},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::PadDpadRight}};
  for (auto [button, k] : table) {
    frameWith({padButton(4, button, true)});
    EXPECT_TRUE(input::getKeyDown(k)) << input::keyName(k);
    frames(1);
    EXPECT_TRUE(input::getKey(k)) << input::keyName(k);
    // Letting go before the next row keeps each button's edges apart from those of the one before.
    frameWith({padButton(4, button, false)});
    EXPECT_TRUE(input::getKeyUp(k)) << input::keyName(k);
  }
}

TEST_F(InputPads, TriggersPressPastHalfWayAndDoNotChatterAroundIt) {
  frameWith({padAxis(4, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.4f)});
  EXPECT_FALSE(input::getKey(Key::PadRightTrigger));
  EXPECT_NEAR(input::getAxis("Pad Right Trigger"), 0.4f, 1e-3f);

  frameWith({padAxis(4, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.6f)});
  EXPECT_TRUE(input::getKeyDown(Key::PadRightTrigger));
  // The press came somewhere between 0.4 and 0.6, but the release needs a lower value: 0.48 still
  // holds and 0.3 lets go. With a single threshold, a finger trembling around it would send a
  // stream of presses.
  frameWith({padAxis(4, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.48f)});
  EXPECT_TRUE(input::getKey(Key::PadRightTrigger)) << "a hair under the press point still holds";
  frameWith({padAxis(4, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.3f)});
  EXPECT_TRUE(input::getKeyUp(Key::PadRightTrigger));

  // The left trigger must set its own key and leave the right one released.
  frameWith({padAxis(4, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.f)});
  EXPECT_TRUE(input::getKey(Key::PadLeftTrigger));
  EXPECT_FALSE(input::getKey(Key::PadRightTrigger));
}

TEST_F(InputPads, TheStickIsDirectionKeysPastItsDeadZoneAndAnAxisWithUpPositive) {
  frameWith({padAxis(4, SDL_CONTROLLER_AXIS_LEFTX, 0.2f)});
  EXPECT_FALSE(input::getKey(Key::PadRight));
  EXPECT_EQ(input::getAxis("Pad X"), 0.f) << "inside the dead zone";

  frameWith(
      {padAxis(4, SDL_CONTROLLER_AXIS_LEFTX, -1.f), padAxis(4, SDL_CONTROLLER_AXIS_LEFTY, -0.65f)});
  EXPECT_TRUE(input::getKey(Key::PadLeft));
  EXPECT_FALSE(input::getKey(Key::PadRight));
  EXPECT_TRUE(input::getKey(Key::PadUp)) << "SDL's stick y is down";
  EXPECT_NEAR(input::getAxis("Pad X"), -1.f, 1e-3f);
  // The push of 0.65 reads as 0.5 because the axis starts from zero at the edge of the dead zone.
  // A dead zone of 0.3 fits: (0.65 - 0.3) / 0.7 = 0.5. The sign flips so that up is positive.
  EXPECT_NEAR(input::getAxis("Pad Y"), 0.5f, 1e-3f);

  // The stick swings from full left to right in one event, with no reading in the middle, so one
  // frame has to show both the release and the press.
  frameWith({padAxis(4, SDL_CONTROLLER_AXIS_LEFTX, 0.8f)});
  EXPECT_TRUE(input::getKeyUp(Key::PadLeft));
  EXPECT_TRUE(input::getKeyDown(Key::PadRight));
}

TEST_F(InputPads, TwoPadsMergeAndAnUnpluggedPadLetsGo) {
  // Direction keys are worked out per pad, so left and right can be held together. The axis
  // instead takes the single reading furthest from zero, here from pad 2.
  frameWith(
      {padButton(1, SDL_CONTROLLER_BUTTON_A, true), padButton(2, SDL_CONTROLLER_BUTTON_A, true),
       padAxis(2, SDL_CONTROLLER_AXIS_LEFTX, -0.9f), padAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 0.5f)});
  EXPECT_LT(input::getAxis("Pad X"), -0.8f) << "the pad pushed furthest wins";
  EXPECT_TRUE(input::getKey(Key::PadLeft));
  EXPECT_TRUE(input::getKey(Key::PadRight));

  frameWith({padButton(1, SDL_CONTROLLER_BUTTON_A, false)});
  EXPECT_TRUE(input::getKey(Key::PadA)) << "the other pad still holds it";
  EXPECT_FALSE(input::getKeyUp(Key::PadA));

  // Pad 2 was the last one holding A and left, and no release events come for them, so the removal
  // itself has to produce the up edges. Pad 1 still pushes right and now decides the axis.
  frameWith({padRemoved(2)});
  EXPECT_TRUE(input::getKeyUp(Key::PadA));
  EXPECT_TRUE(input::getKeyUp(Key::PadLeft));
  EXPECT_TRUE(input::getKey(Key::PadRight));
  EXPECT_GT(input::getAxis("Pad X"), 0.f);
}

TEST_F(InputPads, DevicesOpenWithoutAWindowAndOpenOrCloseTwiceHarmlessly) {
  std::string error;
  ASSERT_TRUE(input::openDevices(&error)) << error;
  EXPECT_TRUE(input::openDevices(&error));
  // Pad 5 was not opened by the test. Button events are taken by pad id alone, which is what lets
  // these tests run without hardware.
  frameWith({padButton(5, SDL_CONTROLLER_BUTTON_START, true)});
  EXPECT_TRUE(input::getKey(Key::PadStart));
  input::closeDevices();
  input::closeDevices();
}

}  // namespace
