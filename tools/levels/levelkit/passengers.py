"""The pieces of a passenger level, as functions of where the bus starts and stops: the driver on
foot with his sensors, the hotel and its guest, the traffic police, the walk and foot paths, the
level's controller and the HUD bindings."""
import copy

from .frame import binding, level_hud
from .shapes import box, plane
from .town import building
from .writer import read_json

HUD = "/PassengerHUD/PassengerCanvas/"
BUS_PREFIX = "level5/bus"  # the buses with an exit point beside the door


def driver(bus):
    """The walking driver beside the bus door (the bus faces +z), with the volume that meets the
    traffic police."""
    root = copy.deepcopy(read_json("assets/prefabs/people/driver.json")["root"])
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


def police(stop, dancers=None, officer_at=None, car_at=None):
    """The officer ahead left of the stop (or at (x, z) `officer_at`) and his car behind him (or at
    (x, z, yaw) `car_at`); `dancers` replaces the lone dancing officer that appears where the
    driver stands when the dance starts."""
    px, pz = officer_at or (stop[0] - 9, stop[1] + 10)
    officer = {"name": "TrafficPolice", "tag": "challan", "position": [px, 0, pz], "rotation": [0, 90, 0],
               "components": [{"type": "BoxCollider", "size": [0.7, 1.8, 0.7], "center": [0, 0.9, 0]}],
               "children": [{"prefab": "people/police", "name": "Officer"}]}
    cx, cz, yaw = car_at or (px - 3.5, pz + 4, None)
    car = {"prefab": "props/police_car", "name": "PoliceCar", "position": [cx, 0, cz]}
    if yaw is not None:
        car["rotation"] = [0, yaw, 0]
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
