/*
 * Builds a scene description as JSON text and finds objects in a scene by bare name. The text is
 * assembled from raw string pieces with generated buses and exit points spliced in, and its parts
 * refer to one another by path, so renaming an object means changing each path that runs through
 * it. The name search is separate: it takes the root objects in order and descends into each.
 */
#include "support/passenger_scene.h"

#include "platform/engine/engine.h"
#include "support/level_sounds.h"

namespace testing_support {
namespace {

// Depth-first search that tests an object before its children, so an outer match wins over a
// deeper one on the same branch, and an earlier sibling's subtree wins over a later sibling.
engine::SceneObject* FindIn(engine::SceneObject& o, std::string_view name) {
  if (o.name() == name) return &o;
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (engine::SceneObject* f = FindIn(*o.child(i), name)) return f;
  return nullptr;
}

}  // namespace

// Finishes one root's whole subtree before trying the next, so a match deep under an early root is
// returned ahead of a later root that bears the name itself.
engine::SceneObject* FindNamed(engine::Engine& engine, std::string_view name) {
  for (auto& r : engine.sceneRoots())
    if (engine::SceneObject* f = FindIn(*r, name)) return f;
  return nullptr;
}

// Returns fresh text on each call and loads nothing itself. Five buses are generated, but the
// boarding behaviours and OnFoot are given only Bus1 to Bus4, so Bus5 stands in the scene without
// a slot in them.
std::string PassengerLevel() {
  std::string buses, exits;
  for (int i = 1; i <= 5; ++i) {
    const std::string n = std::to_string(i);
    // The comma goes before each entry but the first, because JSON allows none after the last.
    if (i > 1) buses += ",";
    // The raw pieces break off inside JSON strings: the quote that closes a value opens the next
    // piece. For i = 3 this gives buses/bus3, named Bus3, at x = (3 - 1) * 20 = 40.
    buses += R"({ "prefab": "buses/bus)" + n + R"(", "name": "Bus)" + n +
             R"(", "shown": false, "position": [)" + std::to_string((i - 1) * 20) +
             R"(, 1.7, 0] })";
  }
  for (int i = 1; i <= 4; ++i) {
    if (i > 1) exits += ",";
    // The exits stand 3 units apart along x, at 3, 6, 9 and 12, all at z = 30.
    exits += R"({ "name": "P)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i * 3) +
             R"(, 0.05, 30] })";
  }
  // Absolute prefix for the behaviours' fields, trailing slash included. The prefab overrides
  // below start at PassengerCanvas instead, relative to the prefab's own root, so a renamed canvas
  // must change in both places.
  const std::string hud = "/PassengerHUD/PassengerCanvas/";
  // Makes the override for one button: a click list with a single entry, holding the target
  // object's path and the call written as type, dot, method.
  auto bind = [](const std::string& object, const std::string& call) {
    return R"({ "Button": { "onClick": [ { "object": ")" + object + R"(", "call": ")" + call +
           R"(" } ] } })";
  };
  // In the references below, a colon after a path picks a component of that object, as in
  // /Cars/Bus1:RigidBody; a path without one names the object itself.
  return R"({ "scene": "Passenger", "objects": [
    { "name": "Main Camera", "components": [ { "type": "Camera" }, { "type": "FollowCamera" } ] },
    { "name": "Ground", "position": [0, -0.5, 0],
      "components": [ { "type": "BoxCollider", "size": [400, 1, 400] } ] },
    { "name": "Cars", "tag": "Cars", "components": [ { "type": "VehicleManager" } ],
      "children": [ )" +
         buses + R"( ] },
    { "prefab": "people/driver", "name": "Driver", "position": [-10, 0, -10] },
    { "name": "ExitPoints", "children": [ )" +
         exits + R"( ] },
    { "prefab": "people/police", "name": "FakePolice", "shown": false },
    { "prefab": "people/passenger", "name": "Passenger", "shown": false,
      "overrides": { "": { "Animator": { "enabled": false } } } },
    { "name": "Path", "children": [ { "name": "Arrow" } ] },
    { "name": "Officer", "tag": "challan", "position": [50, 1, 50],
      "components": [ { "type": "BoxCollider" } ] },
    { "name": "Stranger", "position": [-50, 1, 50], "components": [ { "type": "BoxCollider" } ] },
    )" + LevelSounds(EngineHum::FromStart, R"({ "name": "DanceMusic", "components": [
        { "type": "AudioSource", "clip": "dance_music", "loop": true, "enabled": false } ] })") +
         R"(,
    { "prefab": "hud/level_hud", "name": "HUD", "overrides": {
      "HUDCanvas/Speedometer": { "shown": false },
      "HUDCanvas/ObjectiveDialog/OkButton": )" +
         bind("/HUD/Controller", "GameplayScript.HideGameButtons") + R"( } },
    { "prefab": "hud/passenger_hud", "name": "PassengerHUD", "overrides": {
      "PassengerCanvas/EnterCarButton": )" +
         bind("/Boarding", "PlayerSitInCar.EnterButtonClicked") + R"(,
      "PassengerCanvas/ExitCarButton": )" +
         bind("/Boarding", "ExitCarScript.ExitCarClicked") + R"(,
      "PassengerCanvas/ChallanDialog/Panel/OkButton": )" +
         bind("/Boarding", "ExitCarScript.OkButtonclicked") + R"(,
      "PassengerCanvas/DanceDialog/Panel/YesButton": )" +
         bind("/Boarding", "ExitCarScript.DanceDialogYesButtonClicked") + R"(,
      "PassengerCanvas/DanceDialog/Panel/NoButton": )" +
         bind("/Boarding", "ExitCarScript.DanceDialogNoButtonClicked") + R"( } },
    { "name": "OnFoot", "components": [ { "type": "OnFootStart",
      "cameraTarget": "/Driver/CameraTarget",
      "buses": ["/Cars/Bus1:RigidBody", "/Cars/Bus2:RigidBody", "/Cars/Bus3:RigidBody",
                "/Cars/Bus4:RigidBody"] } ] },
    { "name": "Boarding", "components": [
      { "type": "PlayerSitInCar", "carCom1": "/Cars/Bus1", "carCom2": "/Cars/Bus2",
        "carCom3": "/Cars/Bus3", "carCom4": "/Cars/Bus4", "player": "/Driver",
        "enterCarButton": ")" +
         hud + R"(EnterCarButton", "joystick": ")" + hud + R"(Joystick",
        "exitButton": ")" +
         hud + R"(ExitCarButton" },
      { "type": "ExitCarScript", "playerPos1": "/ExitPoints/P1", "playerPos2": "/ExitPoints/P2",
        "playerPos3": "/ExitPoints/P3", "playerPos4": "/ExitPoints/P4", "player": "/Driver",
        "joystick": ")" +
         hud + R"(Joystick", "carKinematic1": "/Cars/Bus1:RigidBody",
        "carKinematic2": "/Cars/Bus2:RigidBody", "carKinematic3": "/Cars/Bus3:RigidBody",
        "carKinematic4": "/Cars/Bus4:RigidBody", "playerCom": "/Driver/CameraTarget",
        "exitCarButton": ")" +
         hud + R"(ExitCarButton", "PlayerAnimator": "/Driver/Figure",
        "FakePoliceMan": "/FakePolice", "MyJoystick": ")" +
         hud + R"(Joystick",
        "GPsound": "/Sounds/GPSound:AudioSource", "Dancesound": "/Sounds/DanceMusic:AudioSource",
        "DanceDialog": ")" +
         hud + R"(DanceDialog", "speedmeter": "/HUD/HUDCanvas/Speedometer" } ] },
    { "name": "Stop", "components": [ { "type": "ChallanPositionScript",
      "challanobjectivetext": ")" +
         hud + R"(ChallanObjective", "challandialouge": ")" + hud + R"(ChallanDialog",
      "passengercharacter": "/Passenger", "parkingpath": "/Path" } ] } ] })";
}

}  // namespace testing_support
