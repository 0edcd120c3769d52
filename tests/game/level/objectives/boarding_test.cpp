// Getting into and out of the bus on foot, the enter button's trigger, the traffic stop and the
// dance that ends a passenger level.
#include <gtest/gtest.h>

#include <ostream>

#include <glm/geometric.hpp>
#include <optional>

#include "game/level/level_fixture.h"
#include "game_state/settings_keys.h"
#include "level/objectives/challan_position_script.h"
#include "level/objectives/exit_car_script.h"
#include "level/objectives/player_sit_in_car.h"
#include "platform/audio/audio.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/animator.h"
#include "platform/vehicle/follow_camera.h"
#include "support/passenger_scene.h"

using namespace testing_support;

namespace {

// Plays the passenger steps by tapping buttons or entering triggers, then checks which objects are
// shown, what the camera follows and what the store holds. open() loads the written scene and
// closes its objective dialog; settings that the scene should start with go into the store before
// that call. Dance and PassengerOrder build on this class, the second with real levels in place of
// the written scene, while EnterButtonZone has a small scene of its own. Delays are measured with
// until(), on the game clock from a moment the test noted.
class Boarding : public LevelFixture {
 protected:
  void open() {
    openScene("Passenger", PassengerLevel());
    pressOk();
    frames(2);
  }
  // Finds hidden objects too, which is what lets visible() answer false for them. A missing name
  // throws, so callers get a reference and need no null check.
  engine::SceneObject& named(std::string_view name) {
    engine::SceneObject* o = FindNamed(*engine, name);
    if (!o) throw std::runtime_error("no object " + std::string(name));
    return *o;
  }
  bool visible(std::string_view name) { return named(name).shownInScene(); }
  // Takes a path because a name such as OkButton also occurs under the objective dialog. The frame
  // afterwards lets the press take effect before the test looks.
  void tapPath(const std::string& underCanvas) {
    Tap(ObjectAt(*engine, "/PassengerHUD/PassengerCanvas/" + underCanvas), underCanvas);
    frames(1);
  }
  void tapNamed(std::string_view name) {
    Tap(named(name), name);
    frames(1);
  }
  // The named bus must exist and carry a RigidBody; the result of the component lookup is
  // dereferenced directly.
  bool kinematic(int bus) {
    return named("Bus" + std::to_string(bus)).getComponent<physics::RigidBody>()->isKinematic;
  }
  vehicle::FollowCamera& camera() { return *vehicle::FollowCamera::main(); }
  // Runs frames until `seconds` of game time have passed since `from`.
  void until(double from, double seconds) {
    while (engine->clock().time - from < seconds - 1e-9) engine->frame(1.0 / 60.0);
  }
};

TEST_F(Boarding, ALevelOnFootStartsWithTheJoystickTheWalkerFollowedAndTheBusesFrozen) {
  open();
  EXPECT_TRUE(visible("Joystick"));
  EXPECT_TRUE(visible("Driver"));
  EXPECT_FALSE(visible("Accelerator")) << "no driving controls on foot";
  EXPECT_FALSE(visible("Speedometer"));
  // On foot the camera follows a separate CameraTarget object, not the Driver object itself.
  EXPECT_EQ(camera().target.get(), &named("CameraTarget"));
  EXPECT_FALSE(camera().followVelocity);
  for (int bus = 1; bus <= 4; ++bus) EXPECT_TRUE(kinematic(bus)) << bus;
}

struct SlotCase {
  const char* name;
  // Optional, so that a store without the key can be told apart from a stored 1.
  std::optional<int> selectedBus;  // none: never stored
  int slot;                        // 0: the bus has no slot
};

// GoogleTest prints a failing parameter through this function; without it the struct would appear
// as raw bytes.
void PrintTo(const SlotCase& c, std::ostream* os) {
  *os << c.name;
}

class BoardingSlot : public Boarding, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(BoardingSlot, InAndOutUseTheSelectedSlotAndEveryBusFreezesOnTheWayOut) {
  const SlotCase c = GetParam();
  // Stored before the scene opens, so the level starts with this choice already made.
  if (c.selectedBus) store.setInt(game::keys::SelectedBus, *c.selectedBus);
  open();
  engine::SceneObject& driver = named("Driver");
  // Kept so that the test can show that boarding really moved the camera to another target.
  engine::SceneObject* before = camera().target.get();

  named("EnterCarButton").setShown(true);  // as standing at the door does
  tapNamed("EnterCarButton");
  // No slot (bus 5): the camera follows the bus being driven all the same.
  EXPECT_EQ(camera().target.get(), &named("Bus" + std::to_string(c.slot ? c.slot : 5)));
  EXPECT_TRUE(camera().followVelocity);
  EXPECT_NE(camera().target.get(), before);
  EXPECT_TRUE(visible("Accelerator"));
  EXPECT_TRUE(visible("Speedometer"));
  EXPECT_TRUE(visible("ExitCarButton"));
  EXPECT_FALSE(visible("EnterCarButton"));
  EXPECT_FALSE(visible("Joystick"));
  EXPECT_FALSE(visible("Driver"));
  // Boarding releases all four of these buses, not only the selected one.
  for (int bus = 1; bus <= 4; ++bus) EXPECT_FALSE(kinematic(bus)) << "released: bus " << bus;

  // Read while the driver is hidden and before the exit tap, since leaving may move him to a slot.
  const glm::vec3 hiddenAt = driver.transform().position();
  tapNamed("ExitCarButton");
  EXPECT_EQ(logCount("Exit Car button Clicked"), 1);
  EXPECT_TRUE(visible("Driver"));
  EXPECT_TRUE(visible("Joystick"));
  EXPECT_FALSE(visible("ExitCarButton"));
  EXPECT_FALSE(visible("Accelerator"));
  EXPECT_FALSE(visible("Speedometer"));
  EXPECT_EQ(camera().target.get(), &named("CameraTarget"));
  EXPECT_FALSE(camera().followVelocity);
  for (int bus = 1; bus <= 4; ++bus) EXPECT_TRUE(kinematic(bus)) << "frozen: bus " << bus;
  if (!c.slot) {
    EXPECT_TRUE(kinematic(5)) << "the bus with no slot stays put too";
  }
  // With slot 2 he must appear at P2; with no slot he must reappear where he was while hidden.
  const glm::vec3 expected =
      c.slot ? named("P" + std::to_string(c.slot)).transform().position() : hiddenAt;
  EXPECT_LT(glm::distance(driver.transform().position(), expected), 0.1f);
}

// Absent and One expect the same slot, which pins bus 1 as the default when nothing was stored.
INSTANTIATE_TEST_SUITE_P(SelectedBus, BoardingSlot,
                         ::testing::Values(SlotCase{"Absent", std::nullopt, 1},
                                           SlotCase{"One", 1, 1}, SlotCase{"Two", 2, 2},
                                           SlotCase{"Three", 3, 3}, SlotCase{"Four", 4, 4},
                                           SlotCase{"FiveHasNoSlot", 5, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The door's volume as the physics world reports it: only the walking character (his body, not
// a volume he carries) shows the button; the bus's own body, a stranger or a rock do not.
struct DoorCase {
  const char* name;
  const char* visitor;
  glm::vec3 at;  // where the visitor stops; the door's volume spans x -2..2
  bool shows;
};

void PrintTo(const DoorCase& c, std::ostream* os) {
  *os << c.name;
}

// Uses a scene with just a door, a button and the possible visitors, so the overlaps come from the
// physics world and not from a direct call to the trigger.
class EnterButtonZone : public LevelFixture, public ::testing::WithParamInterface<DoorCase> {
 protected:
  void open() {
    // Builds one visitor as JSON. It is kinematic and has no gravity, so it stays at its x until
    // moveTo places it; the starting positions, 20 apart, keep everyone clear of the door.
    auto body = [](const char* name, const char* tag, int x) {
      return std::string(R"({ "name": ")") + name + R"(", "tag": ")" + tag + R"(", "position": [)" +
             std::to_string(x) + R"(, 1, 0], "components": [
          { "type": "RigidBody", "isKinematic": true, "useGravity": false },
          { "type": "SphereCollider", "radius": 0.4 } ] })";
    };
    openScene("Door", R"({ "scene": "Door", "objects": [
      { "name": "Door", "position": [0, 1, 0], "components": [
        { "type": "BoxCollider", "isTrigger": true, "size": [4, 2, 4] },
        { "type": "PlayerSitInCar", "enterCarButton": "/Button", "player": "/Walker" } ] },
      { "name": "Button", "shown": false },
      { "name": "Walker", "tag": "Untagged", "position": [20, 1, 0], "components": [
          { "type": "RigidBody", "isKinematic": true, "useGravity": false },
          { "type": "CapsuleCollider", "radius": 0.3, "height": 1.8 } ],
        "children": [ { "name": "Reach", "position": [-3, 0, 0], "components": [
          { "type": "SphereCollider", "isTrigger": true, "radius": 1.6 } ] } ] },
      )" + body("Bus", "sitcar", 40) +
                          "," + body("Stranger", "Untagged", 60) + "," +
                          body("Rock", "Untagged", 80) + R"( ] })");
  }
  // Sets the pose on the rigid body. The quaternion is the identity, as glm takes w first.
  void moveTo(const char* name, glm::vec3 p) {
    engine->find(name)->getComponent<physics::RigidBody>()->setPose(p, glm::quat(1, 0, 0, 0));
  }
  // Reads the button's own flag.
  bool buttonShown() { return FindNamed(*engine, "Button")->shownSelf(); }
};

TEST_P(EnterButtonZone, OnlyTheWalkerStandingAtTheDoorShowsTheButton) {
  const DoorCase c = GetParam();
  open();
  // Gives the physics world a few steps with nobody at the door, to show that the button starts
  // hidden.
  frames(3);
  EXPECT_FALSE(buttonShown());
  moveTo(c.visitor, c.at);
  frames(3);
  EXPECT_EQ(buttonShown(), c.shows) << "entering, then staying";
  // Three frames inside the door's volume still give one log line, so staying there does not log
  // again.
  EXPECT_EQ(logCount("here"), c.shows ? 1 : 0);

  // The rock enters the volume and leaves again while the first visitor stays, so a walker at the
  // door must keep his button.
  moveTo("Rock", {1, 1, 0});
  frames(3);
  moveTo("Rock", {80, 1, 0});
  frames(3);
  EXPECT_EQ(buttonShown(), c.shows) << "something else leaving changes nothing";

  // At x 20 the visitor is well outside the volume. For the walker at the door this is the step
  // that hides the button; in the other cases it was never shown.
  moveTo(c.visitor, {20, 1, 0});
  frames(3);
  EXPECT_FALSE(buttonShown());
}

// In WalkersReachOnly the body at x 4.5 with radius 0.3 begins at 4.2, outside the door's edge at
// 2. The carried sphere is centred at 4.5 - 3 = 1.5 with radius 1.6, so it spans -0.1 to 3.1 and
// overlaps the door.
INSTANTIATE_TEST_SUITE_P(Visitors, EnterButtonZone,
                         ::testing::Values(DoorCase{"Walker", "Walker", {0, 1, 0}, true},
                                           // his body 2.5 m out, the volume he carries inside
                                           DoorCase{
                                               "WalkersReachOnly", "Walker", {4.5f, 1, 0}, false},
                                           DoorCase{"TheBusItself", "Bus", {0, 1, 0}, false},
                                           DoorCase{"Stranger", "Stranger", {0, 1, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Boarding, TheTrafficStopHaltsTheWalkerOnceAndItsOkClosesIt) {
  open();
  // Values other than zero, so that the zeros read later must come from the stop.
  store.setFloat(game::keys::JoyStickValX, 0.7f);
  store.setFloat(game::keys::JoyStickValY, -0.4f);
  // The trigger is called directly with chosen colliders, so this test does not depend on anyone
  // walking into the volume.
  auto& stop = *engine->find("Stop")->getComponent<game::ChallanPositionScript>();
  auto& officer = *named("Officer").getComponent<physics::Collider>();
  auto& stranger = *named("Stranger").getComponent<physics::Collider>();

  stop.onTriggerEnter(stranger);
  EXPECT_FALSE(visible("ChallanDialog")) << "only the tagged object stops the walk";
  stop.onTriggerEnter(officer);
  stop.onTriggerEnter(officer);  // a second entry while the dialog is up
  // Two entries by the officer give one line, so the second one is ignored.
  EXPECT_EQ(logCount("joystick false"), 1);
  EXPECT_TRUE(visible("ChallanDialog"));
  EXPECT_FALSE(visible("Joystick"));
  // The fallback of 1 would show up if the key were missing, so reading 0 proves that a zero was
  // stored.
  EXPECT_EQ(store.getFloat(game::keys::JoyStickValX, 1.f), 0.f);
  EXPECT_EQ(store.getFloat(game::keys::JoyStickValY, 1.f), 0.f);
  frames(3);
  EXPECT_EQ(store.getFloat(game::keys::JoyStickValX, 1.f), 0.f) << "nothing writes them again";

  tapPath("ChallanDialog/Panel/OkButton");
  EXPECT_FALSE(visible("ChallanDialog"));
  EXPECT_FALSE(visible("Path"));
  EXPECT_TRUE(visible("Passenger"));
  EXPECT_TRUE(named("Passenger").getComponent<render::Animator>()->enabled()) << "it animates";
  EXPECT_FALSE(named("GPSound").getComponent<audio::AudioSource>()->enabled());
}

// The dance offer after the stop: its timings count from the press that scheduled them.
class Dance : public Boarding {
 protected:
  // Leaves the dance dialog open for the test to answer. An ASSERT here ends only this helper, and
  // needs it to return void.
  void stopAndAnswerOk() {
    open();
    named("Stop").getComponent<game::ChallanPositionScript>()->onTriggerEnter(
        *named("Officer").getComponent<physics::Collider>());
    tapPath("ChallanDialog/Panel/OkButton");
    // Noted after the tap's own frame, so the delay ends slightly less than 1 s from here. The
    // checks at 0.9 and 1.05 leave room for that on both sides.
    const double okAt = engine->clock().time;
    until(okAt, 0.9);
    EXPECT_FALSE(visible("DanceDialog"));
    until(okAt, 1.05);
    ASSERT_TRUE(visible("DanceDialog")) << "offered 1 s after the OK";
  }
  bool complete() { return shown("HUDCanvas/GameCompleteDialog"); }
};

TEST_F(Dance, YesDancesAfterOneSecondAndCompletesEighteenSecondsAfterThePress) {
  // The level sets the pay checked at the end: 5 times 500 is 2500. It is stored before the scene
  // opens.
  store.setInt(game::keys::CurrentLevel, 5);
  stopAndAnswerOk();
  engine::SceneObject& figure = named("Figure");
  engine::SceneObject& harry = named("Harry");
  // Both positions are noted before the answer, because the dance hides the figure and detaches
  // Harry from it.
  const glm::vec3 harryAt = harry.transform().position();
  const glm::vec3 figureAt = figure.transform().position();

  tapPath("DanceDialog/Panel/YesButton");
  const double pressedAt = engine->clock().time;
  EXPECT_FALSE(visible("DanceDialog"));
  until(pressedAt, 0.9);
  EXPECT_FALSE(visible("FakePolice"));
  EXPECT_FALSE(Heard("dance_music (loop)"));
  until(pressedAt, 1.05);
  EXPECT_TRUE(Heard("dance_music (loop)"));
  EXPECT_TRUE(visible("FakePolice"));
  // The dancer must take over the exact spot of the figure that disappears.
  EXPECT_LT(glm::distance(named("FakePolice").transform().position(), figureAt), 1e-4f);
  EXPECT_FALSE(figure.shownInScene());
  EXPECT_EQ(harry.parent(), nullptr) << "detached from the hidden figure";
  EXPECT_TRUE(harry.shownInScene());
  // The idle pose sways the figure a little between the look and the dance.
  EXPECT_LT(glm::distance(harry.transform().position(), harryAt), 0.05f) << "where it stood";

  // The 18 s run from the press, not from the start of the dance; counted from the dance,
  // completion would come at about 19 s.
  until(pressedAt, 17.9);
  EXPECT_FALSE(complete());
  until(pressedAt, 18.05);
  EXPECT_TRUE(complete());
  EXPECT_EQ(store.getInt(game::keys::UserCash), 2500);
}

TEST_F(Dance, NoCompletesTwoSecondsAfterThePressWithoutADance) {
  stopAndAnswerOk();
  tapPath("DanceDialog/Panel/NoButton");
  const double pressedAt = engine->clock().time;
  EXPECT_FALSE(visible("DanceDialog"));
  until(pressedAt, 1.9);
  EXPECT_FALSE(complete());
  until(pressedAt, 2.05);
  EXPECT_TRUE(complete());
  EXPECT_EQ(store.getInt(game::keys::UserCash), 500);
  // Runs past the 18 s at which a dance would have completed the level, so a second payment from
  // that path would show in the cash.
  until(pressedAt, 20);
  EXPECT_FALSE(visible("FakePolice"));
  EXPECT_FALSE(Heard("dance_music (loop)"));
  EXPECT_EQ(store.getInt(game::keys::UserCash), 500) << "paid once";
}

// The real passenger levels, stepped through as a player would: the driver set down by hand where
// he might walk, the buttons tapped through the UI, and the steps taken out of order first.
class PassengerOrder : public Boarding, public ::testing::WithParamInterface<int> {
 protected:
  void openReal() {
    openLevel(GetParam());
    pressOk();
    frames(2);
  }
  glm::vec3 at(std::string_view name) { return named(name).transform().position(); }
  // Takes only x and z from the point and sets his height to 0.1. The ten frames let the physics
  // world report what he now touches.
  void standAt(glm::vec3 p) {
    named("Driver").getComponent<physics::RigidBody>()->setPose({p.x, 0.1f, p.z},
                                                                glm::quat(1, 0, 0, 0));
    frames(10);
  }
  // Looked up on each call because the door moves with the bus.
  glm::vec3 door() {
    return engine->findWithTag("sitcar")->findChild("DoorSensor")->transform().position();
  }
  // Checks visibility first, since tapNamed would also find a hidden button. A failed ASSERT skips
  // the tap but returns only from this helper.
  void tapButton(const std::string& name) {
    ASSERT_TRUE(visible(name)) << name << " is not shown";
    tapNamed(name);
    frames(2);
  }
  // Places him 1.2 to the side of the police object, not on top of it.
  void atThePolice() { standAt(at("TrafficPolice") + glm::vec3(1.2f, 0, 0)); }
};

TEST_P(PassengerOrder, TheDoorIsFoundUpCloseAndThePoliceCountOnlyAfterTheDropOff) {
  openReal();
  standAt(door() + glm::vec3(-20, 0, 0));
  EXPECT_FALSE(visible("EnterCarButton")) << "20 m from the door";
  // The same visit is repeated after each stage, so the test shows that neither walking up nor
  // boarding alone brings the dialog.
  atThePolice();
  EXPECT_FALSE(visible("ChallanDialog")) << "on foot, never boarded";

  standAt(door());
  tapButton("EnterCarButton");
  EXPECT_TRUE(visible("Accelerator"));
  tapButton("ExitCarButton");  // out again where it started
  atThePolice();
  EXPECT_FALSE(visible("ChallanDialog")) << "the bus never reached the hotel";

  standAt(door());
  tapButton("EnterCarButton");
  engine::SceneObject* bus = engine->findWithTag("sitcar");
  glm::vec3 dropOff = at("DropOff");
  // Keeps the bus at its present height, so the move to the drop-off changes only its place on the
  // ground.
  dropOff.y = bus->transform().position().y;
  bus->getComponent<physics::RigidBody>()->setPose(dropOff, bus->transform().rotation());
  // Gives the level time to notice the bus at the drop-off before the driver gets out.
  frames(60);
  tapButton("ExitCarButton");
  // Getting out at the hotel is not enough; the driver still has to walk to the police.
  EXPECT_FALSE(visible("ChallanDialog"));
  atThePolice();
  EXPECT_TRUE(visible("ChallanDialog")) << "boarded, drove to the hotel, got out: the stop";
  tapPath("ChallanDialog/Panel/OkButton");
  // At 60 frames a second this is about 1.17 s, just past the 1 s delay of the dance offer.
  frames(70);
  EXPECT_TRUE(visible("DanceDialog"));
}

INSTANTIATE_TEST_SUITE_P(Levels, PassengerOrder, ::testing::Values(5, 9, 13),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
