#!/usr/bin/env python3
"""Writes assets/scenes/Level4.json: a short town drive past parked traffic, under a low bridge
with its camera-height zone pair, into a white-lined parking bay with a guide path of arrows."""
from levelkit.frame import buses, level_hud, path, sounds
from levelkit.shapes import box, trigger
from levelkit.town import CAR_COLORS, building, environment, parking_bay, road, traffic
from levelkit.writer import write_scene

BAY_Z = 215.0


def bridge():
    return {"name": "LowBridge", "components": [], "children": [
        box("Deck", (0, 5.6, 85), (24, 1.0, 8), color=(0.55, 0.55, 0.6, 1)),
        box("PillarL", (-9.5, 2.55, 85), (1.5, 5.1, 6), color=(0.5, 0.5, 0.55, 1)),
        box("PillarR", (9.5, 2.55, 85), (1.5, 5.1, 6), color=(0.5, 0.5, 0.55, 1)),
        trigger("CameraLow", (0, 2, 78), (14, 4, 3), [{"type": "CameraAngleScript"}]),
        trigger("CameraBack", (0, 2, 93), (14, 4, 3), [{"type": "OffRoundAngle"}])]}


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
        town(), traffic([(x, z, None) for x, z in [(-5, 40), (5.2, 60), (-5, 120), (5.2, 150), (-5, 175)]],
                        colors=CAR_COLORS[:4]), bridge(),
        parking_bay((0, BAY_Z), yaw=None, length=13, trigger=(4.6, 12.6), arrows=[-14 - 8 * i for i in range(5)]),
        buses((0, -15)), path("AutopilotPath", pts), sounds(),
        level_hud("Level 4", "Drive through town and park in the bay."),
        {"prefab": "hud/passenger_hud", "name": "PassengerHUD",
         "overrides": {"PassengerCanvas/Joystick": {"shown": False}}}]
    return {"scene": "Level4", "objects": objects}


if __name__ == "__main__":
    write_scene(scene())
