#!/usr/bin/env python3
"""Writes assets/scenes/Level4.json: a short town drive past parked traffic, under a low bridge
with its camera-height zone pair, into a white-lined parking bay with a guide path of arrows."""
import json
import pathlib

from level_common import (binding, box, building, buses, environment, level_hud, path, plane, road,
                          sounds, trigger)

ROOT = pathlib.Path(__file__).resolve().parents[2]
BAY_Z = 215.0


def traffic():
    cars, refs = [], []
    colors = [(0.8, 0.1, 0.1, 1), (0.1, 0.3, 0.8, 1), (0.9, 0.9, 0.9, 1), (0.2, 0.6, 0.2, 1)]
    for i, (x, z) in enumerate([(-5, 40), (5.2, 60), (-5, 120), (5.2, 150), (-5, 175)]):
        name = "Car%d" % (i + 1)
        car = box(name, (x, 0.8, z), (2.0, 1.6, 4.4), color=colors[i % len(colors)],
                  collider_enabled=False)
        car["children"] = [box("Cabin", (0, 1.1, -0.3), (1.8, 0.7, 2.2), color=(0.1, 0.12, 0.16, 1),
                               solid=False)]
        cars.append(car)
        refs.append("/Traffic/%s:BoxCollider" % name)
    return {"name": "Traffic", "components": [{"type": "EnableTrafficColliders", "trafficCars": refs}],
            "children": cars}


def bridge():
    return {"name": "LowBridge", "components": [], "children": [
        box("Deck", (0, 5.6, 85), (24, 1.0, 8), color=(0.55, 0.55, 0.6, 1)),
        box("PillarL", (-9.5, 2.55, 85), (1.5, 5.1, 6), color=(0.5, 0.5, 0.55, 1)),
        box("PillarR", (9.5, 2.55, 85), (1.5, 5.1, 6), color=(0.5, 0.5, 0.55, 1)),
        trigger("CameraLow", (0, 2, 78), (14, 4, 3), [{"type": "CameraAngleScript"}]),
        trigger("CameraBack", (0, 2, 93), (14, 4, 3), [{"type": "OffRoundAngle"}])]}


def bay():
    lines = [box("LineL", (-2.6, -1.49, 0), (0.2, 0.02, 13), solid=False),
             box("LineR", (2.6, -1.49, 0), (0.2, 0.02, 13), solid=False),
             box("LineBack", (0, -1.49, 6.5), (5.4, 0.02, 0.2), solid=False),
             box("LineFront", (0, -1.49, -6.5), (5.4, 0.02, 0.2), solid=False)]
    arrows = [plane("Arrow%d" % i, (0, -1.485, -14 - 8 * i), (4, 6), "arrows") for i in range(5)]
    return {"name": "ParkingBay", "position": [0, 1.5, BAY_Z],
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [4.6, 3, 12.6]},
                           {"type": "Hotelfinallparking",
                            "parkingimage": "/PassengerHUD/PassengerCanvas/ParkingGauge:Image",
                            "car1": "/Cars/Bus1", "car2": "/Cars/Bus2", "car3": "/Cars/Bus3",
                            "car4": "/Cars/Bus4",
                            "car1com": "/Cars/Bus1/body/Sign", "car2com": "/Cars/Bus2/body/Sign",
                            "car3com": "/Cars/Bus3/body/Sign", "car4com": "/Cars/Bus4/body/Sign",
                            "bayWidth": 5.2, "bayLength": 13.0, "cornerTolerance": 0.3}],
            "children": lines + [{"name": "parking path", "components": [], "children": arrows}]}


def town():
    kids = []
    colors = [(0.85, 0.75, 0.6, 1), (0.7, 0.5, 0.45, 1), (0.6, 0.7, 0.8, 1), (0.9, 0.85, 0.8, 1)]
    for i in range(9):
        z = -10 + i * 28
        kids.append(building("WestBlock%d" % i, -19, z, 12, 20, 8 + (i * 5) % 11, colors[i % 4]))
        kids.append(building("EastBlock%d" % i, 19, z, 12, 20, 7 + (i * 7) % 13, colors[(i + 2) % 4]))
    kids.append(box("EndWall", (0, 1.5, BAY_Z + 14), (30, 3, 1), color=(0.6, 0.6, 0.6, 1)))
    return {"name": "Town", "components": [], "children": kids}


def scene():
    pts = [(0, -8, 11), (0, 30, 11), (0, 70, 9), (0, 100, 10), (0, 150, 9), (0, 180, 6),
           (0, 200, 3), (0, BAY_Z - 1.5, 0)]
    objects = environment() + [
        {"name": "Track", "components": [], "children": [road("Road", (0, 105), 250)]},
        town(), traffic(), bridge(), bay(), buses((0, -15)), path("AutopilotPath", pts), sounds(),
        level_hud("Level 4", "Drive through town and park in the bay."),
        {"prefab": "hud/passenger_hud", "name": "PassengerHUD",
         "overrides": {"PassengerCanvas/Joystick": {"shown": False}}}]
    return {"scene": "Level4", "objects": objects}


if __name__ == "__main__":
    out = ROOT / "assets/scenes/Level4.json"
    out.write_text(json.dumps(scene(), indent=1) + "\n")
    print("wrote", out)
