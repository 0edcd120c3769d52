#!/usr/bin/env python3
"""Writes assets/scenes/Level5.json and the level's bus variants assets/prefabs/level5/bus1..4.json
(each bus with an exit point and the volume that finds the driver beside its door). The driver starts on foot beside the bus, boards,
drives to the hotel, gets out and walks to the traffic police; the stop and the dance end it."""
import copy
import json
import pathlib

from level_common import binding, box, building, buses, environment, level_hud, path, plane, road, sounds
from level9 import door_sensors, enter_button, route

ROOT = pathlib.Path(__file__).resolve().parents[2]
PREFABS = ROOT / "assets/prefabs"
HUD = "/PassengerHUD/PassengerCanvas/"
BUS_START = (0, -15)
STOP_Z = 186.0
POLICE = (-9.0, 196.0)


def bus_variants():
    for i in range(1, 6):
        doc = json.loads((PREFABS / ("buses/bus%d.json" % i)).read_text())
        doc["prefab"] = "level5/bus%d" % i
        doc["root"]["children"].append({"name": "ExitPoint", "position": [-2.7, -1.6, 3.6]})
        # A few metres round the door; the scene points its PlayerSitInCar at the driver and the HUD.
        doc["root"]["children"].append({"name": "DoorSensor", "position": [-2.2, -0.8, 3.6], "components": [
            {"type": "SphereCollider", "isTrigger": True, "radius": 2.0}, {"type": "PlayerSitInCar"}]})
        (PREFABS / "level5").mkdir(exist_ok=True)
        (PREFABS / ("level5/bus%d.json" % i)).write_text(json.dumps(doc, indent=1) + "\n")


def driver():
    """The walking driver, with the volume that meets the traffic police."""
    root = copy.deepcopy(json.loads((PREFABS / "people/driver.json").read_text())["root"])
    root["position"] = [-5.5, 0.05, BUS_START[1] + 3]
    root["rotation"] = [0, 90, 0]
    root["children"] += [
        {"name": "StopSensor", "position": [0, 1.0, 0],
         "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 1.6},
                        {"type": "ChallanPositionScript",
                         "challanobjectivetext": HUD + "ChallanObjective",
                         "challandialouge": HUD + "ChallanDialog",
                         "passengercharacter": "/Hotel/Guest", "parkingpath": "/WalkPath"}]}]
    root["name"] = "Driver"
    for c in root["components"]:  # the prefab's own references start at its root
        for k, v in c.items():
            if isinstance(v, str) and v.startswith("/"):
                c[k] = "/Driver" + v
    return root


def police():
    return [{"name": "TrafficPolice", "tag": "challan", "position": [POLICE[0], 0, POLICE[1]],
             "rotation": [0, 90, 0],
             "components": [{"type": "BoxCollider", "size": [0.7, 1.8, 0.7], "center": [0, 0.9, 0]}],
             "children": [{"prefab": "people/police", "name": "Officer"}]},
            # Parked off the road behind the officer, nose towards the road, its lights blinking;
            # clear of the walk from the bus (which comes from the road side, z < 196).
            {"prefab": "props/police_car", "name": "PoliceCar",
             "position": [POLICE[0] - 2.0, 0, POLICE[1] + 4.5], "rotation": [0, 60, 0]},
            {"prefab": "people/police", "name": "DancingPolice", "shown": False,
             "overrides": {"": {"Animator": {"defaultState": "dance"}}}}]


def hotel():
    return {"name": "Hotel", "components": [], "children": [
        building("Building", -24, 200, 14, 26, 16, (0.9, 0.8, 0.6, 1)),
        box("Awning", (-16.2, 3.2, 200), (1.6, 0.2, 6), color=(0.8, 0.15, 0.15, 1), solid=False),
        {"prefab": "people/passenger", "name": "Guest", "shown": False, "position": [-14, 0.05, 198],
         "rotation": [0, 90, 0], "overrides": {"": {"Animator": {"enabled": False}}}}]}


def walk_path():
    arrows = [plane("Arrow%d" % i, (-3.5 - 1.2 * i, 0.02, STOP_Z + 2 + 2.2 * i), (1.6, 2.2), "arrows",
                    rotation=(0, -30, 0)) for i in range(4)]
    return {"name": "WalkPath", "components": [], "children": arrows}


def foot_path():
    """Where the autopilot walks: to the bus door, then from the exit point to the police."""
    def group(name, pts):
        return {"name": name, "components": [],
                "children": [{"name": "F%d" % i, "position": [x, 0, z]} for i, (x, z) in enumerate(pts)]}
    return {"name": "AutopilotFootPath", "components": [], "children": [
        group("ToBus", [(-1.7, BUS_START[1] + 3)]),
        group("ToPolice", [(-4, STOP_Z + 6), (POLICE[0] + 1.5, POLICE[1])])]}


def controller():
    return {"name": "PassengerLevel", "children": [{"name": "DropOff", "position": [0, 0, STOP_Z]}],
            "components": [route(),
        {"type": "ExitCarScript",
         "playerPos1": "/Cars/Bus1/ExitPoint", "playerPos2": "/Cars/Bus2/ExitPoint",
         "playerPos3": "/Cars/Bus3/ExitPoint", "playerPos4": "/Cars/Bus4/ExitPoint",
         "player": "/Driver", "joystick": HUD + "Joystick",
         "carKinematic1": "/Cars/Bus1:RigidBody", "carKinematic2": "/Cars/Bus2:RigidBody",
         "carKinematic3": "/Cars/Bus3:RigidBody", "carKinematic4": "/Cars/Bus4:RigidBody",
         "playerCom": "/Driver/CameraTarget", "exitCarButton": HUD + "ExitCarButton",
         "PlayerAnimator": "/Driver/Figure", "DancerAnimator": "dance",
         "FakePoliceMan": "/DancingPolice", "MyJoystick": HUD + "Joystick",
         "GPsound": "/Sounds/GPSound:AudioSource", "Dancesound": "/Sounds/DanceMusic:AudioSource",
         "DanceDialog": HUD + "DanceDialog", "speedmeter": "/HUD/HUDCanvas/Speedometer"},
        {"type": "OnFootStart", "cameraTarget": "/Driver/CameraTarget",
         "buses": ["/Cars/Bus%d:RigidBody" % i for i in range(1, 5)]}]}


def scene():
    music = {"name": "DanceMusic", "components": [{"type": "AudioSource", "clip": "dance_music",
                                                   "loop": True, "enabled": False}]}
    pts = [(0, -8, 10), (0, 30, 12), (0, 80, 12), (0, 130, 11), (0, 160, 7), (0, 175, 4), (0, STOP_Z, 0)]
    hud = level_hud("Level 5", "Walk to the bus, drive to the hotel and meet the traffic police.", {
        "HUDCanvas/Speedometer": {"shown": False},
        "HUDCanvas/ObjectiveDialog/OkButton": binding("/HUD/Controller", "GameplayScript.HideGameButtons")})
    phud = {"prefab": "hud/passenger_hud", "name": "PassengerHUD", "overrides": {
        "PassengerCanvas/EnterCarButton": enter_button(),
        "PassengerCanvas/ExitCarButton": binding("/PassengerLevel", "ExitCarScript.ExitCarClicked"),
        "PassengerCanvas/ChallanDialog/Panel/OkButton": binding("/PassengerLevel", "ExitCarScript.OkButtonclicked"),
        "PassengerCanvas/DanceDialog/Panel/YesButton":
            binding("/PassengerLevel", "ExitCarScript.DanceDialogYesButtonClicked"),
        "PassengerCanvas/DanceDialog/Panel/NoButton":
            binding("/PassengerLevel", "ExitCarScript.DanceDialogNoButtonClicked")}}
    town = [building("Block%d" % i, 19 if i % 2 else -19, i * 24, 12, 18, 7 + (i * 5) % 10,
                     (0.75, 0.7, 0.65, 1)) for i in range(8)]
    objects = environment() + [
        {"name": "Track", "components": [], "children": [road("Road", (0, 95), 260)]},
        {"name": "Town", "components": [], "children": town},
        door_sensors(buses(BUS_START, prefix="level5/bus")), driver(), hotel(), walk_path()] + police() + [
        path("AutopilotPath", pts), foot_path(), sounds([music]), hud, phud, controller()]
    return {"scene": "Level5", "objects": objects}


if __name__ == "__main__":
    bus_variants()
    out = ROOT / "assets/scenes/Level5.json"
    out.write_text(json.dumps(scene(), indent=1) + "\n")
    print("wrote", out)
