/*
 * Puts small components on bare objects and checks what they do over whole frames: moving while a
 * button is held, slowing the clock, showing another object and raising events as their object is
 * shown, hidden or destroyed. Each test changes engine state or calls a component, runs frames and
 * looks at the result. The last one reaches the same events through a scene file, whose bindings
 * call a Recorder on another object; its journal is shared between tests and must be cleared
 * first.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "fx/invoke_events_on_enable.h"
#include "fx/movecube.h"
#include "fx/qb_object_container.h"
#include "fx/slowmotiontest.h"
#include "fx/test_script.h"
#include "game/fx/fx_fixture.h"
#include "support/recorder.h"

namespace {

class FxDebug : public fx_test::FxFixture {};

TEST_F(FxDebug, TheCubeMovesFiveUnitsASecondAlongItsOwnForwardWhileHeld) {
  struct Case {
    glm::vec3 eulerDegrees;
    glm::vec3 expectedMove;  // after 2 s held
  };
  // The distance is 5 units a second times 2 s, so 10. Unturned, forward is +z; a yaw of 90
  // degrees turns it to +x and a pitch of -90 to +y.
  for (const Case& c :
       {Case{{0, 0, 0}, {0, 0, 10}}, Case{{0, 90, 0}, {10, 0, 0}}, Case{{-90, 0, 0}, {0, 10, 0}}}) {
    auto& cube = make("Cube");
    cube.transform().setLocalEulerAngles(c.eulerDegrees);
    cube.transform().localPosition = {1, 2, 3};
    auto& mover = cube.addComponent<game::movecube>();
    seconds(0.5);
    EXPECT_EQ(cube.transform().position(), glm::vec3(1, 2, 3));  // not held: still
    mover.forwarddownclick();
    seconds(2.0);
    mover.forwardupclick();
    // Moving on after the release would add another 2.5 units in this half second and fail the
    // checks below.
    seconds(0.5);
    const glm::vec3 moved = cube.transform().position() - glm::vec3(1, 2, 3);
    // The move is summed over many frames, so it is compared with a tolerance, unlike the exact
    // test while the cube stood still.
    EXPECT_NEAR(moved.x, c.expectedMove.x, 1e-3f);
    EXPECT_NEAR(moved.y, c.expectedMove.y, 1e-3f);
    EXPECT_NEAR(moved.z, c.expectedMove.z, 1e-3f);
    engine->destroy(cube);
    frames(1);
  }
}

TEST_F(FxDebug, SlowMotionUndoesFullSpeedOnTheNextFrameButLeavesAStoppedClock) {
  // 0.25 is neither of the values the component writes, so finding 0.5 afterwards shows that it
  // acted.
  setTimeScale(0.25f);
  make("Slow").addComponent<game::slowmotiontest>();
  frames(1);  // its start sets 1, its first frame 0.5
  EXPECT_EQ(engine->clock().timeScale, 0.5f);
  setTimeScale(0.f);  // a pause
  frames(3);
  EXPECT_EQ(engine->clock().timeScale, 0.f);
  setTimeScale(1.f);  // resume
  // Still 1 because the component steps in only when a frame runs, not at the moment the scale is
  // set.
  EXPECT_EQ(engine->clock().timeScale, 1.f);
  frames(1);
  EXPECT_EQ(engine->clock().timeScale, 0.5f);
}

TEST_F(FxDebug, TheTestButtonShowsItsObjectAndSaysSoWhenItHasNone) {
  auto& hidden = make("Hidden");
  hidden.setShown(false);
  auto& button = make("Button").addComponent<game::TestScript>();
  button.path = &hidden;
  button.buttonClicked();
  EXPECT_TRUE(hidden.shownInScene());
  // With no object set, the press must do no more than log a message that names the button's own
  // path.
  auto& empty = make("Empty").addComponent<game::TestScript>();
  empty.buttonClicked();
  EXPECT_TRUE(logs.contains("TestScript on /Empty has no object to show"));
}

TEST_F(FxDebug, EnableEventsFireOnShowHideAndBeforeDestruction) {
  std::vector<std::string> fired;
  auto& o = make("Switch");
  // The object is already shown and the listeners come later, so an enable raised while the
  // component is added is not recorded; the list therefore begins with "off".
  auto& events = o.addComponent<game::InvokeEventsOnEnable>();
  // Listeners added in code stand in for the scene's bindings (the engine's Event runs both).
  events.onEnableevent.addListener([&] { fired.push_back("on"); });
  events.onDisableEvent.addListener([&] { fired.push_back("off"); });
  o.setShown(false);
  o.setShown(true);
  // The object is shown at this point, so its destruction adds the third entry, a second "off".
  engine->destroy(o);
  frames(1);
  EXPECT_EQ(fired, (std::vector<std::string>{"off", "on", "off"}));
}

TEST_F(FxDebug, AScenesBindingsFireAsTheSceneCreatesTheObjectShown) {
  // Makes the Recorder type known before the load, since the scene file refers to it by name.
  testing_support::Recorder::describe();
  testing_support::journal().clear();
  engine->scenes().setSceneDirectory(dir / "scenes");
  writeScene("Events", R"({ "scene": "Events", "objects": [
    { "name": "Probe", "components": [ { "type": "Recorder", "label": "probe" } ] },
    { "name": "Marker", "components": [
      { "type": "qb_ObjectContainer" },
      { "type": "InvokeEventsOnEnable",
        "onEnableevent": [ { "object": "/Probe", "call": "Recorder.Ping" } ],
        "onDisableEvent": [ { "object": "/Probe", "call": "Recorder.Add", "arg": 1 } ] } ] } ] })");
  std::string error;
  ASSERT_TRUE(engine->scenes().loadNow("Events", &error)) << error;
  // No frame has run since loadNow, so the event was raised during the load itself, and once only.
  EXPECT_EQ(testing_support::journalOf("Ping"), (std::vector<std::string>{"probe:Ping"}));
  engine::SceneObject* marker = engine->find("Marker");
  ASSERT_NE(marker, nullptr);
  EXPECT_NE(marker->getComponent<game::qb_ObjectContainer>(), nullptr);
  marker->setShown(false);
  // The binding passes 1 to Add, so one hide brings the count from 0 to 1; firing twice would give
  // 2.
  EXPECT_EQ(engine->find("Probe")->getComponent<testing_support::Recorder>()->count, 1);
}

}  // namespace
