/*
 * Checks that the on-screen stick writes its two axes into the settings store on each frame while
 * it is shown. Input comes from a pointer drag, the keys or a pad stick, and a drag takes
 * precedence over the keys. The tests change the input, run frames(1) so that the stick updates,
 * then compare the stored pair, and for drags the knob's position as well.
 */
#include "platform/vehicle/joystick.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/object.h"
#include "platform/engine/settings_store.h"
#include "platform/input/input.h"
#include "platform/ui/pointers.h"
#include "platform/ui/ui_fixture.h"
#include "platform/ui/widgets.h"

namespace {

using vehicle::Joystick;

constexpr glm::vec2 kCentre{300.f, 300.f};
constexpr float kRadius = 100.f;  // half the 200 px rect

class JoystickTest : public ui_test::UiFixture {
 protected:
  JoystickTest() {
    engine::setCurrentSettings(&store);
    engine::SceneObject& canvas = makeCanvas();
    pad = &makePanel(canvas, "Joystick", kCentre, {200.f, 200.f});
    // As a child of the pad, the knob has its position as an offset, with 0, 0 at the pad's
    // centre.
    knob = &engine->createObject("Knob", pad);
    knob->addComponent<ui::UiRect>().size = {80.f, 80.f};
    stick = &pad->addComponent<Joystick>();
    stick->knob = knob;
  }
  // This runs before the store member is destroyed, so the current settings are not left pointing
  // at it.
  ~JoystickTest() override { engine::setCurrentSettings(nullptr); }

  glm::vec2 stored() const {
    // 99 lies outside the stick's -1 to 1 range, so a key that was not written cannot pass for a
    // resting 0.
    return {store.getFloat("JoyStickValX", 99.f), store.getFloat("JoyStickValY", 99.f)};
  }
  glm::vec2 knobAt() const { return knob->getComponent<ui::UiRect>()->position; }

  engine::SettingsStore store;
  engine::SceneObject* pad;
  engine::SceneObject* knob;
  Joystick* stick;
};

void expectNear(glm::vec2 got, glm::vec2 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

TEST_F(JoystickTest, WritesBothKeysEveryFrameWhileShownAndNothingWhileHidden) {
  frames(1);
  expectNear(stored(), {0.f, 0.f}, "shown, untouched");
  store.setFloat("JoyStickValX", 0.5f);  // someone else's write is overwritten next frame
  frames(1);
  expectNear(stored(), {0.f, 0.f}, "rewritten");

  pad->setShown(false);
  store.setFloat("JoyStickValX", 0.25f);
  store.setFloat("JoyStickValY", -0.75f);
  // W stays down through the hidden frames, where it must change nothing, and explains the 0, 1
  // read once the pad is shown again.
  input::setKey(input::Key::W, true);
  frames(5);
  expectNear(stored(), {0.25f, -0.75f}, "hidden writes nothing");

  pad->setShown(true);
  frames(1);
  expectNear(stored(), {0.f, 1.f}, "shown again");
}

TEST_F(JoystickTest, ADragReadsItsOffsetOverTheRadiusAndTheKnobFollows) {
  struct Case {
    glm::vec2 to;
    glm::vec2 want;
  };
  const float d = std::sqrt(0.5f);
  // The offset from the centre is divided by 100 and cut to length 1: (50, -25) gives (0.5,
  // -0.25), while (400, 400) gives (0.707, 0.707). The offset (4, 3) is 5 px long, 0.05 of the
  // radius, and reads as 0.
  const Case cases[] = {
      {kCentre + glm::vec2(kRadius, 0.f), {1.f, 0.f}},  // the rim
      {kCentre + glm::vec2(-kRadius, 0.f), {-1.f, 0.f}},
      {kCentre + glm::vec2(0.f, kRadius), {0.f, 1.f}},  // up the screen is forward
      {kCentre + glm::vec2(0.f, -kRadius), {0.f, -1.f}},
      {kCentre + glm::vec2(0.f, 3.f * kRadius), {0.f, 1.f}},  // beyond the rim: the rim
      {kCentre + glm::vec2(400.f, 400.f), {d, d}},            // same direction, length 1
      {kCentre + glm::vec2(50.f, -25.f), {0.5f, -0.25f}},
      {kCentre + glm::vec2(4.f, 3.f), {0.f, 0.f}},  // inside the dead zone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    ASSERT_TRUE(ui::pointerDown(1, kCentre));
    ui::pointerMove(1, c.to);
    frames(1);
    expectNear(stored(), c.want, "dragged");
    expectNear(knobAt(), c.want * kRadius, "knob");
    ASSERT_TRUE(ui::pointerUp(1, c.to));
    frames(1);
    expectNear(stored(), {0.f, 0.f}, "released");
    expectNear(knobAt(), {0.f, 0.f}, "knob back at the centre");
  }
}

TEST_F(JoystickTest, KeysAndThePadStickMapToFullDeflection) {
  using input::Key;
  struct Case {
    std::vector<Key> keys;
    glm::vec2 pad;
    glm::vec2 want;
  };
  // Keys are not cut to length 1 as drags are: W with D gives (1, 1). Opposite keys cancel, and D
  // with a full pad stick stays at 1 instead of 2.
  const Case cases[] = {
      {{Key::W}, {}, {0.f, 1.f}},          {{Key::S}, {}, {0.f, -1.f}},
      {{Key::A}, {}, {-1.f, 0.f}},         {{Key::D}, {}, {1.f, 0.f}},
      {{Key::Up}, {}, {0.f, 1.f}},         {{Key::Down}, {}, {0.f, -1.f}},
      {{Key::Left}, {}, {-1.f, 0.f}},      {{Key::Right}, {}, {1.f, 0.f}},
      {{Key::W, Key::D}, {}, {1.f, 1.f}},  {{Key::W, Key::S}, {}, {0.f, 0.f}},
      {{Key::W, Key::Up}, {}, {0.f, 1.f}},  // two keys for one direction do not add up
      {{}, {0.5f, -0.3f}, {0.5f, -0.3f}},  {{Key::D}, {1.f, 0.f}, {1.f, 0.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    input::reset();
    for (Key k : c.keys) input::setKey(k, true);
    input::setPadAxis("Pad X", c.pad.x);
    input::setPadAxis("Pad Y", c.pad.y);
    frames(1);
    expectNear(stored(), c.want, "keys");
  }
}

TEST_F(JoystickTest, ADragOverridesTheKeysAndAHiddenStickForgetsItsDrag) {
  input::setKey(input::Key::W, true);
  ASSERT_TRUE(ui::pointerDown(1, kCentre));
  ui::pointerMove(1, kCentre + glm::vec2(kRadius, 0.f));
  frames(1);
  expectNear(stored(), {1.f, 0.f}, "the drag wins");
  // W is let go here so that the zero readings below come from the stick alone.
  input::setKey(input::Key::W, false);

  pad->setShown(false);  // hidden with the thumb still down
  frames(1);
  pad->setShown(true);
  frames(1);
  expectNear(stored(), {0.f, 0.f}, "starts again from the centre");
  ui::pointerMove(1, kCentre + glm::vec2(0.f, kRadius));  // the old finger no longer steers it
  frames(1);
  expectNear(stored(), {0.f, 0.f}, "old finger");
  ui::pointerUp(1, kCentre);

  // A press away from the centre steers at once, with no move needed.
  ASSERT_TRUE(ui::pointerDown(2, kCentre + glm::vec2(0.f, kRadius)));
  frames(1);
  expectNear(stored(), {0.f, 1.f}, "a new press");
}

}  // namespace
