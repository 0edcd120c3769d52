/*
 * Presses, moves and releases UI pointers by id over two triggers and a button, then compares what
 * the controls reported with exact lists. Presses enter through pointerDown at a point or through
 * hold and tap, which aim at an object; the fixture's listeners fill events and clicks. A pointer
 * stays with the control it pressed until release or cancel, so its id can press again only after
 * that.
 */
#include "platform/ui/pointers.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/ui/ui_fixture.h"
#include "platform/ui/widgets.h"

namespace {

using Events = std::vector<std::string>;

// The canvas is a reference, so it is bound before the body builds the controls on it. Their areas
// don't overlap: gas covers x 1600 to 1800 and y 50 to 350, pause y 940 to 1060, so each press
// point has one taker.
class UiPointers : public ui_test::UiFixture {
 protected:
  UiPointers() : canvas(makeCanvas()) {
    gas = &makeTrigger(canvas, "Gas", {1700, 200}, {200, 300});
    wheel = &makeTrigger(canvas, "Wheel", {250, 250}, {300, 300});
    pause = &makeButton(canvas, "Pause", {1800, 1000}, {120, 120});
  }
  engine::SceneObject& canvas;
  engine::SceneObject* gas;
  engine::SceneObject* wheel;
  engine::SceneObject* pause;
};

TEST_F(UiPointers, TwoPointersHoldTwoControlsAtOnce) {
  EXPECT_TRUE(ui::pointerDown(1, {1700, 200}));
  EXPECT_TRUE(ui::pointerDown(2, {250, 250}));
  EXPECT_TRUE(gas->getComponent<ui::EventTrigger>()->held());
  EXPECT_TRUE(wheel->getComponent<ui::EventTrigger>()->held());
  ui::pointerMove(2, {300, 260});
  ui::pointerMove(2, {300, 260});  // no motion, no drag
  ui::pointerMove(3, {300, 260});  // a pointer that is up moves nothing
  EXPECT_TRUE(ui::pointerUp(1, {1700, 200}));
  ui::pointerMove(2, {900, 600});  // dragged off the wheel: still the wheel's pointer
  EXPECT_TRUE(wheel->getComponent<ui::EventTrigger>()->held());
  EXPECT_TRUE(ui::pointerUp(2, {900, 600}));  // released away from it: still its release
  // Two drags for the wheel: to (300, 260) and to (900, 600). The repeated move and the one by
  // pointer 3 leave no entry.
  EXPECT_EQ(events, (Events{"Gas down 1", "Wheel down 2", "Wheel drag 2", "Gas up 1",
                            "Wheel drag 2", "Wheel up 2"}));
  EXPECT_FALSE(gas->getComponent<ui::EventTrigger>()->held());
  EXPECT_FALSE(wheel->getComponent<ui::EventTrigger>()->held());
}

TEST_F(UiPointers, AButtonLooksPressedWhileHeldAndClicksOnRelease) {
  auto* button = pause->getComponent<ui::Button>();
  EXPECT_TRUE(ui::hold(*pause, 4));
  EXPECT_TRUE(button->pressed());
  EXPECT_EQ(clicks["Pause"], 0);
  EXPECT_EQ(ui::pointerPosition(4), glm::vec2(1800, 1000));
  EXPECT_TRUE(ui::releaseHold(4));
  EXPECT_FALSE(button->pressed());
  EXPECT_EQ(clicks["Pause"], 1);
  EXPECT_FALSE(ui::pointerHeld(4));
}

TEST_F(UiPointers, APressFromInsideAPressAndListenersAddedMeanwhileWaitForTheirTurn) {
  auto* t = gas->getComponent<ui::EventTrigger>();
  bool added = false;
  t->addPressListener([&](const ui::PointerEvent&) {
    ui::pointerDown(2, {250, 250});  // a second finger lands while the first press is handled
    // The guard allows a single late listener, while the nested press above it runs on both
    // rounds.
    if (added) return;
    added = true;
    t->addPressListener([&](const ui::PointerEvent&) { events.push_back("late"); });
  });
  for (int press = 0; press < 2; ++press) {
    ASSERT_TRUE(ui::pointerDown(1, {1700, 200}));
    // Cancelling sends an up to each held control, 1 before 2, and frees both ids for the next
    // round.
    ui::cancelAllPointers();
  }
  EXPECT_EQ(events, (Events{"Gas down 1", "Wheel down 2", "Gas up 1", "Wheel up 2", "Gas down 1",
                            "Wheel down 2", "late", "Gas up 1", "Wheel up 2"}));
}

TEST_F(UiPointers, ClickListenersChangedByAClickCountFromTheNextOne) {
  engine::Event& click = pause->getComponent<ui::Button>()->onClick;
  Events heard;
  // The listeners capture these by reference, so at click time they read the ids assigned after
  // registration.
  engine::Event::ListenerId skipped = 0, once = 0;
  bool added = false;
  // On the first tap this removes skipped before its turn and adds a listener that has to wait,
  // leaving first, once. The second tap gives first, added.
  click.addListener([&] {
    heard.push_back("first");
    click.removeListener(skipped);
    if (!added) click.addListener([&] { heard.push_back("added"); });
    added = true;
  });
  skipped = click.addListener([&] { heard.push_back("skipped"); });
  once = click.addListener([&] {
    heard.push_back("once");
    click.removeListener(once);  // itself, while it runs
  });
  EXPECT_TRUE(ui::tap(*pause));
  EXPECT_TRUE(ui::tap(*pause));
  EXPECT_EQ(heard, (Events{"first", "once", "first", "added"}));
  EXPECT_EQ(clicks["Pause"], 2);
}

TEST_F(UiPointers, MisusedIdsAreRefusedWithALogLine) {
  engine::LogCapture log;
  ASSERT_TRUE(ui::pointerDown(1, {1700, 200}));
  // The point is the pause button's centre, so a press wrongly let through would show in pressed()
  // below.
  EXPECT_FALSE(ui::pointerDown(1, {1800, 1000}));
  EXPECT_TRUE(log.contains("ui: pointer 1 is already down; press ignored"));
  EXPECT_FALSE(ui::hold(*pause, 1));
  EXPECT_FALSE(ui::pointerUp(9, {0, 0}));
  EXPECT_TRUE(log.contains("ui: pointer 9 is not down; release ignored"));
  EXPECT_FALSE(ui::releaseHold(9));
  EXPECT_FALSE(pause->getComponent<ui::Button>()->pressed());
  EXPECT_EQ(events, (Events{"Gas down 1"}));     // the first press stands
  EXPECT_FALSE(ui::pointerDown(2, {960, 540}));  // on nothing: no control took it
}

TEST_F(UiPointers, HeldControlsAreReleasedWhateverBecomesOfThem) {
  ui::pointerDown(1, {1700, 200});
  ui::pointerDown(2, {1800, 1000});
  gas->setShown(false);  // the HUD goes away under the finger: no control stays stuck down
  // Destroying a held button drops its press without a click. The object isn't used after this;
  // its count is read by name.
  engine->destroy(*pause);
  frames(1);
  ui::pointerUp(1, {1700, 200});
  ui::pointerUp(2, {1800, 1000});
  EXPECT_EQ(events, (Events{"Gas down 1", "Gas up 1"}));
  EXPECT_EQ(clicks["Pause"], 0);

  ui::pointerDown(3, {250, 250});
  ui::cancelAllPointers();
  EXPECT_FALSE(ui::pointerHeld(3));
  EXPECT_EQ(events.back(), "Wheel up 3");
}

TEST_F(UiPointers, TapAndHoldReportWhereThePressLanded) {
  engine::LogCapture log;
  // The cover is smaller than the button but added later at the same centre, which is where tap
  // and hold press.
  makePanel(canvas, "Cover", {1800, 1000}, {50, 50});
  EXPECT_FALSE(ui::tap(*pause));
  EXPECT_TRUE(log.contains("ui: tap on /Canvas/Pause landed on /Canvas/Cover"));
  EXPECT_FALSE(ui::hold(*pause, 7));
  EXPECT_TRUE(ui::pointerHeld(7));  // the press happened, on the cover
  EXPECT_FALSE(pause->getComponent<ui::Button>()->pressed());
  ui::releaseHold(7);
  engine::SceneObject& label = makeRect(canvas, "Label", {960, 700}, {300, 80});
  label.addComponent<ui::Text>().text = "Coachline";
  EXPECT_FALSE(ui::tap(label));
  EXPECT_TRUE(log.contains("ui: tap on /Canvas/Label landed on nothing that takes the pointer"));
  EXPECT_EQ(clicks["Pause"], 0);
}

}  // namespace
