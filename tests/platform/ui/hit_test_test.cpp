/*
 * Presses and releases a pointer at chosen points and checks which button gets the click when
 * panels, other canvases, hidden objects, rotation or scale are involved. Each row of the table
 * changes the same one-button scene through its callback, then the parameterised test runs one
 * press, one release and the same checks on it. Clicks are counted by button name in the fixture,
 * so a row can also expect a hit on a second button. The last test goes through ui::tap instead
 * and checks its result and its log line.
 */
#include "platform/ui/hit_test.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>

#include "platform/engine/log.h"
#include "platform/ui/pointers.h"
#include "platform/ui/ui_fixture.h"
#include "platform/ui/widgets.h"

namespace {

using engine::SceneObject;
using ui_test::UiFixture;

// One scene: a canvas with the button "Play" at (500, 500), 200 x 100. Each case changes the
// scene, then presses and releases at one point.
struct HitCase {
  const char* name;
  // Null leaves the scene as built; the test checks for that, because calling an empty
  // std::function throws.
  std::function<void(UiFixture&, SceneObject& canvas, SceneObject& play)> setUp;
  // Rows are filled by position, so a row that gives only a name and a callback expects one click
  // at Play's centre. A row that needs overClicks has to spell out press and release too, and a
  // new field belongs at the end.
  int playClicks = 1;
  glm::vec2 press{500, 500};
  glm::vec2 release{500, 500};
  int overClicks = 0;  // of a button "Over" some cases put on top
};

// gtest finds this by argument-dependent lookup, so it has to stay in HitCase's namespace; without
// it a failing case prints as raw bytes.
void PrintTo(const HitCase& c, std::ostream* os) {
  *os << c.name;
}

class UiHitTest : public UiFixture, public ::testing::WithParamInterface<HitCase> {};

TEST_P(UiHitTest, PressAndRelease) {
  const HitCase& c = GetParam();
  SceneObject& canvas = makeCanvas();
  SceneObject& play = makeButton(canvas, "Play", {500, 500}, {200, 100});
  if (c.setUp) c.setUp(*this, canvas, play);
  ui::pointerDown(1, c.press);
  ui::pointerUp(1, c.release);
  EXPECT_EQ(clicks["Play"], c.playClicks);
  EXPECT_EQ(clicks["Under"], 0);  // a button below the hit never fires
  EXPECT_EQ(clicks["Over"], c.overClicks);
  // Holds wherever the release lands: "ReleasedOutside" lets go at (900, 500) and must not leave
  // the button stuck down.
  EXPECT_FALSE(play.getComponent<ui::Button>()->pressed());
}

// Sets the local rotation about z rather than adding to it. A quarter turn makes the 200 x 100
// button 100 wide and 200 high, so it covers x 450 to 550 and y 400 to 600: (500, 590) now hits
// and (590, 500) misses.
void turn(SceneObject& o, float degrees) {
  o.transform().setLocalEulerAngles({0.f, 0.f, degrees});
}

// Play covers x 400 to 600 and y 450 to 550 with the edge included, so (600, 550) hits and x = 601
// misses. Later siblings lie on top, so whatever a callback adds to the canvas covers Play until
// Play is moved last again.
const HitCase kCases[] = {
    {"Plain", nullptr},
    {"OnTheEdge", nullptr, 1, {600, 550}, {600, 550}},
    {"JustOutside", nullptr, 0, {601, 500}, {601, 500}},
    {"ReleasedOutside", nullptr, 0, {500, 500}, {900, 500}},
    {"PressedOutsideReleasedOver", nullptr, 0, {900, 500}, {500, 500}},
    {"PanelDrawnLaterBlocks",
     [](UiFixture& f, SceneObject& canvas, SceneObject&) {
       // Off centre on purpose: it spans x 470 to 570, which still covers the press at 500.
       f.makePanel(canvas, "Blocker", {520, 500}, {100, 100});
     },
     0},
    {"PanelDrawnEarlierDoesNot",
     [](UiFixture& f, SceneObject& canvas, SceneObject& play) {
       f.makePanel(canvas, "Behind", {500, 500}, {400, 400});
       play.setParent(nullptr);
       play.setParent(&canvas);  // now last again
     }},
    {"ButtonDrawnLaterWins",
     [](UiFixture& f, SceneObject& canvas, SceneObject&) {
       f.makeButton(canvas, "Over", {500, 500}, {50, 50});
     },
     0,
     {500, 500},
     {500, 500},
     1},
    {"TextOverDoesNotBlock",
     [](UiFixture& f, SceneObject& canvas, SceneObject&) {
       f.makeRect(canvas, "Label", {500, 500}, {300, 300}).addComponent<ui::Text>().text = "Play";
     }},
    {"ImageThatIsNoRaycastTargetDoesNotBlock",
     [](UiFixture& f, SceneObject& canvas, SceneObject&) {
       f.makePanel(canvas, "Glow", {500, 500}, {300, 300}, false);
     }},
    {"SwitchedOffImageDoesNotBlock",
     [](UiFixture& f, SceneObject& canvas, SceneObject&) {
       // Only the Image component is off here and the object stays shown; the next row hides the
       // whole object instead.
       f.makePanel(canvas, "Off", {500, 500}, {300, 300})
           .getComponent<ui::Image>()
           ->setEnabled(false);
     }},
    {"HiddenBlockerDoesNotBlock",
     [](UiFixture& f, SceneObject& canvas, SceneObject&) {
       f.makePanel(canvas, "Gone", {500, 500}, {300, 300}).setShown(false);
     }},
    {"HiddenParentHidesTheButton",
     [](UiFixture& f, SceneObject& canvas, SceneObject& play) {
       // The group fills the 1920 x 1080 screen, so Play keeps its place under the new parent and
       // only the hiding can cost it the click.
       SceneObject& group = f.makeRect(canvas, "Group", {960, 540}, {1920, 1080});
       play.setParent(&group);
       group.setShown(false);
     },
     0},
    {"HiddenCanvas", [](UiFixture&, SceneObject& canvas, SceneObject&) { canvas.setShown(false); },
     0},
    {"SwitchedOffCanvas",
     [](UiFixture&, SceneObject& canvas, SceneObject&) {
       canvas.getComponent<ui::Canvas>()->setEnabled(false);
     },
     0},
    {"NotInteractable",
     [](UiFixture&, SceneObject&, SceneObject& play) {
       play.getComponent<ui::Button>()->interactable = false;
     },
     0},
    {"NotInteractableStillBlocksTheButtonBelow",
     [](UiFixture& f, SceneObject& canvas, SceneObject& play) {
       // Made after Play, so it would be on top; moving Play last puts it underneath. Play then
       // takes the press without firing, and neither button counts a click.
       f.makeButton(canvas, "Under", {500, 500}, {200, 100});
       play.setParent(nullptr);
       play.setParent(&canvas);  // back on top
       play.getComponent<ui::Button>()->interactable = false;
     },
     0},
    {"SwitchedOffButtonDoesNotFire",
     [](UiFixture&, SceneObject&, SceneObject& play) {
       play.getComponent<ui::Button>()->setEnabled(false);
     },
     0},
    {"IconOnTheButtonPassesThePressUp",
     [](UiFixture& f, SceneObject&, SceneObject& play) {
       f.makePanel(play, "Icon", {100, 50}, {60, 60});  // from the button's corner: its centre
     }},
    {"CanvasSortedAboveBlocks",
     [](UiFixture& f, SceneObject& canvas, SceneObject&) {
       SceneObject& top = f.makeCanvas("Top", 1);
       f.makePanel(top, "Blocker", {500, 500}, {300, 300});
       // Reparenting to "Top" and back to the root moves the canvas to the end of the roots, so
       // hierarchy order alone would let Play win.
       canvas.setParent(&top);
       canvas.setParent(nullptr);  // Play's canvas is last in the hierarchy, but sorted first
     },
     0},
    {"CanvasSortedBelowDoesNot",
     [](UiFixture& f, SceneObject& canvas, SceneObject&) {
       SceneObject& below = f.makeCanvas("Below", -1);
       f.makePanel(below, "Backdrop", {500, 500}, {300, 300});
       (void)canvas;  // "Below" is later in the hierarchy, but sorted first
     }},
    {"TurnedAQuarterHitsWhereItIsDrawn",
     [](UiFixture&, SceneObject&, SceneObject& play) { turn(play, 90.f); },
     1,
     {500, 590},
     {500, 590}},
    {"TurnedAQuarterMissesWhereItWas",
     [](UiFixture&, SceneObject&, SceneObject& play) { turn(play, 90.f); },
     0,
     {590, 500},
     {590, 500}},
    {"TurnedWithItsParent",
     [](UiFixture& f, SceneObject& canvas, SceneObject& play) {
       // The group's corner is at (495, 495), so position (5, 5) keeps Play centred on (500, 500)
       // and the parent's turn spins it in place.
       SceneObject& group = f.makeRect(canvas, "Group", {500, 500}, {10, 10});
       play.setParent(&group);
       play.getComponent<ui::UiRect>()->position = {5, 5};  // the group's centre
       turn(group, 90.f);
     },
     1,
     {500, 590},
     {500, 590}},
    {"ScaledToNothing",
     [](UiFixture&, SceneObject&, SceneObject& play) {
       // With x and y scaled to zero the button has no area and its transform cannot be inverted;
       // that has to count as a miss.
       play.transform().localScale = glm::vec3(0.f, 0.f, 1.f);
     },
     0},
};

// gtest accepts only letters, digits and underscores in these names and needs them unique, which
// limits what a row may be called.
INSTANTIATE_TEST_SUITE_P(Cases, UiHitTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, TapGoesThroughTheSameHitTesting) {
  SceneObject& canvas = makeCanvas();
  SceneObject& play = makeButton(canvas, "Play", {500, 500}, {200, 100});
  // Covers only x and y 475 to 525, the middle of Play, yet the tap fails: it is aimed at the
  // centre and does not look for a free spot.
  SceneObject& blocker = makePanel(canvas, "Blocker", {500, 500}, {50, 50});
  engine::LogCapture log;
  EXPECT_FALSE(ui::tap(play));
  EXPECT_EQ(clicks["Play"], 0);
  EXPECT_TRUE(log.contains("ui: tap on /Canvas/Play landed on /Canvas/Blocker"));
  blocker.setShown(false);
  EXPECT_TRUE(ui::tap(play));
  EXPECT_EQ(clicks["Play"], 1);
  canvas.setShown(false);
  EXPECT_FALSE(ui::tap(play));
  EXPECT_TRUE(log.contains("ui: tap on /Canvas/Play: it is not on a shown canvas"));
  EXPECT_EQ(clicks["Play"], 1);
}

}  // namespace
