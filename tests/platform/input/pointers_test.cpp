/*
 * Checks the list of pointers that mouse and touch share. The mouse is pointer 0 and fingers take
 * ids from 1 up, with positions in pixels from the bottom left, while SDL counts from the top. A
 * pointer stays listed for the frame in which it is released, and only then does its entry go and
 * its id become free.
 */
#include <gtest/gtest.h>

#include "input_fixture.h"

namespace {

using input_testing::finger;
using input_testing::mouseButton;
using input_testing::mouseMotion;

class InputPointers : public input_testing::InputFixture {
 protected:
  // Gives null when the id is not listed. The result points into the current list, so the tests
  // look it up again instead of keeping it across frames.
  const input::Pointer* pointer(int id) {
    for (const input::Pointer& p : input::pointers())
      if (p.id == id) return &p;
    return nullptr;
  }
};

TEST_F(InputPointers, TheMouseIsPointerZeroWithTheOriginBottomLeft) {
  frameWith({mouseMotion(100, 50, 4, 2)});
  EXPECT_EQ(pointer(0), nullptr) << "hovering presses nothing";

  frameWith({mouseButton(100, 50, true)});
  ASSERT_NE(pointer(0), nullptr);
  // The screen is 600 high, so SDL's y of 50 becomes 600 - 50 = 550.
  EXPECT_EQ(pointer(0)->position, glm::vec2(100, 550));
  EXPECT_TRUE(pointer(0)->down);
  EXPECT_TRUE(pointer(0)->began);

  frameWith({mouseMotion(130, 70, 30, 20)});
  EXPECT_EQ(pointer(0)->position, glm::vec2(130, 530));
  EXPECT_FALSE(pointer(0)->began);

  frameWith({mouseButton(130, 70, false)});
  ASSERT_NE(pointer(0), nullptr) << "a release is seen for one frame";
  EXPECT_FALSE(pointer(0)->down);
  frames(1);
  EXPECT_TRUE(input::pointers().empty());
}

TEST_F(InputPointers, MouseMotionAxesAddUpOverTheFrameWithUpPositive) {
  frameWith({mouseMotion(10, 10, 3, 5), mouseMotion(12, 8, 2, -7)});
  // The axes sum the relative motion, not the positions: x is 3 + 2 = 5, and y is -(5 - 7) = 2.
  EXPECT_EQ(input::getAxis("Mouse X"), 5.f);
  EXPECT_EQ(input::getAxis("Mouse Y"), 2.f);
  frames(1);
  EXPECT_EQ(input::getAxis("Mouse X"), 0.f);
  EXPECT_EQ(input::getAxis("Mouse Y"), 0.f);
}

TEST_F(InputPointers, FingersGetIdsFromOneInScreenPixels) {
  frameWith({finger(SDL_FINGERDOWN, 70, 0.25f, 0.5f), finger(SDL_FINGERDOWN, 71, 0.75f, 0.f)});
  ASSERT_EQ(input::pointers().size(), 2u);
  // On the 800 by 600 screen, 0.25 * 800 = 200 and (1 - 0.5) * 600 = 300. The second finger, at y
  // 0, is on the top edge and so gets 600.
  EXPECT_EQ(pointer(1)->position, glm::vec2(200, 300));
  EXPECT_EQ(pointer(2)->position, glm::vec2(600, 600));

  frameWith({finger(SDL_FINGERMOTION, 71, 0.5f, 0.5f)});
  EXPECT_EQ(pointer(2)->position, glm::vec2(400, 300));
  EXPECT_TRUE(pointer(1)->down) << "each finger on its own";
}

TEST_F(InputPointers, AReleasedFingersIdIsFreeOnlyOnceItsReleaseHasBeenSeen) {
  frameWith({finger(SDL_FINGERDOWN, 70, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 71, 0.2f, 0.2f)});
  // Finger 70 lifts and 72 lands in one frame. Id 1 still carries the release and id 2 is held by
  // finger 71, so 72 gets id 3.
  frameWith({finger(SDL_FINGERUP, 70, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 72, 0.3f, 0.3f)});
  ASSERT_NE(pointer(1), nullptr);
  EXPECT_FALSE(pointer(1)->down) << "the release is not overwritten by the new finger";
  ASSERT_NE(pointer(3), nullptr);
  EXPECT_TRUE(pointer(3)->began);

  frameWith({finger(SDL_FINGERDOWN, 73, 0.4f, 0.4f)});
  ASSERT_NE(pointer(1), nullptr);
  EXPECT_TRUE(pointer(1)->began) << "id 1 is reused";
  EXPECT_EQ(input::pointers().size(), 3u);
}

TEST_F(InputPointers, EventsSdlMadeUpFromAnotherDeviceAreSkipped) {
  // SDL can mirror touches as mouse events and the mouse as touches, marking them with these
  // special ids. Taking them in would count one press as two pointers.
  frameWith({mouseButton(10, 10, true, SDL_TOUCH_MOUSEID),
             mouseMotion(20, 20, 10, 10, SDL_TOUCH_MOUSEID),
             finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)});
  EXPECT_TRUE(input::pointers().empty());
  EXPECT_EQ(input::getAxis("Mouse X"), 0.f);
}

TEST_F(InputPointers, BadPointerFeedsAreRefused) {
  input::setPointer(-1, {0, 0}, true);
  EXPECT_TRUE(input::pointers().empty());
  EXPECT_TRUE(logs.containsText("pointer ids start at 0"));
  input::setPointer(4, {0, 0}, false);
  EXPECT_TRUE(input::pointers().empty()) << "a release of a pointer never pressed";
}

}  // namespace
