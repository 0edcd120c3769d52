#!/usr/bin/env python3
"""Writes assets/scenes/Level9.json: the second passenger level. The driver boards beside the bus
and drives a long S through town, past parked and waiting traffic, to the hotel; on foot again
he meets the traffic police, and the stop and the dance end the level. The pieces of a passenger
level live here as functions of where the bus starts and stops, for the later passenger levels."""
import copy
import json
import pathlib

from level_common import (Course, binding, box, building, buses, environment, level_hud, path, plane,
                          sounds, traffic)

ROOT = pathlib.Path(__file__).resolve().parents[2]
PREFABS = ROOT / "assets/prefabs"
HUD = "/PassengerHUD/PassengerCanvas/"
BUS_PREFIX = "level5/bus"  # the buses with an exit point beside the door
BLOCK_COLORS = [(0.85, 0.75, 0.6, 1), (0.7, 0.5, 0.45, 1), (0.6, 0.7, 0.8, 1), (0.9, 0.85, 0.8, 1),
                (0.75, 0.7, 0.65, 1)]


def driver(bus):
    """The walking driver beside the bus door (the bus faces +z), with the volume that meets the
    traffic police."""
    root = copy.deepcopy(json.loads((PREFABS / "people/driver.json").read_text())["root"])
    root["name"] = "Driver"
    root["position"] = [bus[0] - 5.5, 0.05, bus[1] + 3]
    root["rotation"] = [0, 90, 0]
    root["children"] += [
        {"name": "StopSensor", "position": [0, 1.0, 0],
         "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 1.6},
                        {"type": "ChallanPositionScript",
                         "challanobjectivetext": HUD + "ChallanObjective",
                         "challandialouge": HUD + "ChallanDialog",
                         "passengercharacter": "/Hotel/Guest", "parkingpath": "/WalkPath"}]}]
    for c in root["components"]:  # the prefab's own references start at its root
        for k, v in c.items():
            if isinstance(v, str) and v.startswith("/"):
                c[k] = "/Driver" + v
    return root


def door_sensors(cars):
    """Points each bus's door volume (level5/busN) at the driver and the passenger HUD."""
    for i, kid in enumerate(cars["children"], 1):
        refs = {"player": "/Driver", "enterCarButton": HUD + "EnterCarButton", "joystick": HUD + "Joystick",
                "exitButton": HUD + "ExitCarButton"}
        if i <= 4:
            refs.update({"carCom%d" % n: "/Cars/Bus%d" % n for n in range(1, 5)})
        kid.setdefault("overrides", {})["DoorSensor"] = {"PlayerSitInCar": refs}
    return cars


def enter_button():
    """The GET IN button reaches every bus's door; the one in play answers."""
    return {"Button": {"onClick": [{"object": "/Cars/Bus%d/DoorSensor" % i, "call": "PlayerSitInCar.EnterButtonClicked"}
                                   for i in range(1, 6)]}}


def route():
    """The steps in order: boarded, the bus at the drop-off by the hotel, got out there."""
    return {"type": "PassengerRoute", "dropOff": "/PassengerLevel/DropOff", "dropOffRadius": 15}


def police(stop, dancers=None):
    """The officer and his car ahead left of the stop; `dancers` replaces the lone dancing officer
    that appears where the driver stands when the dance starts."""
    px, pz = stop[0] - 9, stop[1] + 10
    officer = {"name": "TrafficPolice", "tag": "challan", "position": [px, 0, pz], "rotation": [0, 90, 0],
               "components": [{"type": "BoxCollider", "size": [0.7, 1.8, 0.7], "center": [0, 0.9, 0]}],
               "children": [{"prefab": "people/police", "name": "Officer"}]}
    car = {"prefab": "props/police_car", "name": "PoliceCar", "position": [px - 3.5, 0, pz + 4]}
    dance = dancers or {"prefab": "people/police", "name": "DancingPolice", "shown": False,
                        "overrides": {"": {"Animator": {"defaultState": "dance"}}}}
    return [officer, car, dance]


def hotel(stop, guest_overrides=None, extra=()):
    sx, sz = stop
    guest = {"prefab": "people/passenger", "name": "Guest", "shown": False, "position": [sx - 14, 0.05, sz + 12],
             "rotation": [0, 90, 0], "overrides": {"": {"Animator": {"enabled": False}}}}
    guest["overrides"].update(guest_overrides or {})
    return {"name": "Hotel", "components": [], "children": [
        building("Building", sx - 24, sz + 14, 14, 26, 16, (0.9, 0.8, 0.6, 1)),
        box("Awning", (sx - 16.2, 3.2, sz + 14), (1.6, 0.2, 6), color=(0.8, 0.15, 0.15, 1), solid=False),
        guest] + list(extra)}


def walk_path(stop):
    sx, sz = stop
    arrows = [plane("Arrow%d" % i, (sx - 3.5 - 1.2 * i, 0.02, sz + 2 + 2.2 * i), (1.6, 2.2), "arrows",
                    rotation=(0, -30, 0)) for i in range(4)]
    return {"name": "WalkPath", "components": [], "children": arrows}


def foot_path(bus, stop):
    """Where the autopilot walks: to the bus door, then from the exit point to the police."""
    def group(name, pts):
        return {"name": name, "components": [],
                "children": [{"name": "F%d" % i, "position": [x, 0, z]} for i, (x, z) in enumerate(pts)]}
    return {"name": "AutopilotFootPath", "components": [], "children": [
        group("ToBus", [(bus[0] - 1.7, bus[1] + 3)]),
        group("ToPolice", [(stop[0] - 4, stop[1] + 6), (stop[0] - 7.5, stop[1] + 10)])]}


def controller(stop, fake_police="/DancingPolice"):
    return {"name": "PassengerLevel", "children": [{"name": "DropOff", "position": [stop[0], 0, stop[1]]}],
            "components": [route(),
        {"type": "ExitCarScript",
         "playerPos1": "/Cars/Bus1/ExitPoint", "playerPos2": "/Cars/Bus2/ExitPoint",
         "playerPos3": "/Cars/Bus3/ExitPoint", "playerPos4": "/Cars/Bus4/ExitPoint",
         "player": "/Driver", "joystick": HUD + "Joystick",
         "carKinematic1": "/Cars/Bus1:RigidBody", "carKinematic2": "/Cars/Bus2:RigidBody",
         "carKinematic3": "/Cars/Bus3:RigidBody", "carKinematic4": "/Cars/Bus4:RigidBody",
         "playerCom": "/Driver/CameraTarget", "exitCarButton": HUD + "ExitCarButton",
         "PlayerAnimator": "/Driver/Figure", "DancerAnimator": "dance",
         "FakePoliceMan": fake_police, "MyJoystick": HUD + "Joystick",
         "GPsound": "/Sounds/GPSound:AudioSource", "Dancesound": "/Sounds/DanceMusic:AudioSource",
         "DanceDialog": HUD + "DanceDialog", "speedmeter": "/HUD/HUDCanvas/Speedometer"},
        {"type": "OnFootStart", "cameraTarget": "/Driver/CameraTarget",
         "buses": ["/Cars/Bus%d:RigidBody" % i for i in range(1, 5)]}]}


def huds(title, line, dialog_lines=None):
    hud = level_hud(title, line, {
        "HUDCanvas/Speedometer": {"shown": False},
        "HUDCanvas/ObjectiveDialog/OkButton": binding("/HUD/Controller", "GameplayScript.HideGameButtons")})
    over = {
        "PassengerCanvas/EnterCarButton": enter_button(),
        "PassengerCanvas/ExitCarButton": binding("/PassengerLevel", "ExitCarScript.ExitCarClicked"),
        "PassengerCanvas/ChallanDialog/Panel/OkButton": binding("/PassengerLevel", "ExitCarScript.OkButtonclicked"),
        "PassengerCanvas/DanceDialog/Panel/YesButton":
            binding("/PassengerLevel", "ExitCarScript.DanceDialogYesButtonClicked"),
        "PassengerCanvas/DanceDialog/Panel/NoButton":
            binding("/PassengerLevel", "ExitCarScript.DanceDialogNoButtonClicked")}
    for key, text in (dialog_lines or {}).items():
        over[key] = {"Text": {"text": text}}
    return [hud, {"prefab": "hud/passenger_hud", "name": "PassengerHUD", "overrides": over}]


def music():
    return {"name": "DanceMusic", "components": [{"type": "AudioSource", "clip": "dance_music",
                                                 "loop": True, "enabled": False}]}


def street_blocks(c, skip=(), margin=26.0, spacing=26.0, offset=16.0):
    """Town blocks along both sides of every straight, clear of the bends; `skip` holds
    (straight, side) pairs left open (side -1 left, 1 right)."""
    kids = []
    for s, (_, _, h, length) in enumerate(c.straights):
        n = int((length - 2 * margin) // spacing) + 1
        for i in range(max(0, n)):
            along = margin + i * spacing
            for side in (-1, 1):
                if (s, side) in skip:
                    continue
                x, z, _ = c.beside(s, along, side * offset)
                k = len(kids)
                b = building("Block%d" % k, x, z, 12, 18, 7 + (k * 5) % 11, BLOCK_COLORS[k % len(BLOCK_COLORS)])
                b["rotation"] = [0, h, 0]
                kids.append(b)
    return {"name": "Town", "components": [], "children": kids}


BUS = (0.0, -15.0)


def course():
    c = Course(BUS[0], BUS[1] + 6, 0)
    c.straight(104, 12).bend(90, 22, 8).straight(90, 12).bend(-90, 22, 8)
    c.straight(120, 12).bend(-90, 22, 8).straight(60, 10).bend(90, 22, 8)
    c.straight(70, 10).pave(45)
    c.stop_at(24, (6.0, 3.5, 0.0))
    return c


def traffic_spots(c):
    """Parked cars at the kerbs and a queue waiting in the other lane, all off the bus's line."""
    spots = []
    for s, along, side in [(0, 30, 1), (0, 52, -1), (0, 75, 1), (1, 25, 1), (1, 45, -1), (1, 62, -1),
                           (2, 20, 1), (2, 40, -1), (2, 48, -1), (2, 56, -1), (2, 80, 1), (2, 100, -1),
                           (3, 30, 1), (4, 25, 1), (4, 45, -1)]:
        x, z, h = c.beside(s, along, side * 5.2)
        spots.append((x, z, h if side > 0 else h + 180))
    return spots


def scene():
    c = course()
    stop = (c.path[-1][0], c.path[-1][1])
    title, line = "Level 9", "Board the bus, drive across town to the hotel and meet the traffic police."
    objects = environment() + [
        c.roads(), street_blocks(c, skip={(4, -1)}), traffic(traffic_spots(c)),
        door_sensors(buses(BUS, prefix=BUS_PREFIX)), driver(BUS), hotel(stop), walk_path(stop)] + police(stop) + [
        path("AutopilotPath", c.rounded_path()), foot_path(BUS, stop), sounds([music()])] + huds(title, line) + [
        controller(stop)]
    return {"scene": "Level9", "objects": objects}


if __name__ == "__main__":
    out = ROOT / "assets/scenes/Level9.json"
    out.write_text(json.dumps(scene(), indent=1) + "\n")
    print("wrote", out)
