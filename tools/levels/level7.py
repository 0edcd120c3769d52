#!/usr/bin/env python3
"""Writes assets/scenes/Level7.json: a tight bay right behind the start line, its mouth towards the
bus. The bus backs in between the bollards and the garage walls to the barrier at the back; nose
first does not count. The town block round it is there to be driven, not needed."""
from levelkit.frame import buses, level_hud, path, sounds
from levelkit.shapes import box
from levelkit.town import Course, building, environment, parking_bay, parking_hud
from levelkit.writer import write_scene

BAY_Z = -22.0
BAY_WIDTH = 3.8  # the bus is 2.5 wide: under a metre and a half to spare


def course():
    c = Course(0, 0, 0)
    c.straight(70, 12).bend(90, 18, 7).straight(30, 8).bend(90, 18, 7)
    c.straight(166, 13).bend(90, 18, 7).straight(30, 8).bend(90, 18, 7)
    c.straight(45, 9).pave(51)  # on to the start line
    return c


def reverse_path():
    """Straight back from the start into the bay (negative speeds: the autopilot reverses)."""
    return path("AutopilotPath", [(0, -2, -2.5), (0, -12, -2.0), (0, BAY_Z - 6.5 + 5.7 + 0.2, 0)])


def bay():
    """The bay between two garage walls, with a bollard either side of its mouth (towards the start)."""
    b = parking_bay((0, BAY_Z), yaw=180, width=BAY_WIDTH, length=13.0, reverse=True)
    half = BAY_WIDTH / 2 + 0.35
    for side, x in (("L", -half), ("R", half)):
        b["children"].append(box("Wall" + side, (x, -0.5, 0.5), (0.5, 2.0, 12), color=(0.8, 0.8, 0.78, 1),
                                 texture="kerb", tiling=(1, 6)))
        b["children"].append({"name": "Bollard" + side, "position": [x, -1.0, -7.2],
                              "components": [{"type": "MeshRenderer", "primitive": "cylinder",
                                              "size": [0.35, 1.0, 0.35], "color": [0.95, 0.8, 0.1, 1]},
                                             {"type": "BoxCollider", "size": [0.35, 1.0, 0.35]}]})
    return b


def town():
    kids = [box("Barrier", (0, 0.8, BAY_Z - 7.0), (BAY_WIDTH + 1.2, 1.6, 0.6), color=(0.9, 0.15, 0.1, 1),
                texture="stripes", tiling=(4, 1))]
    colors = [(0.85, 0.75, 0.6, 1), (0.7, 0.5, 0.45, 1), (0.6, 0.7, 0.8, 1), (0.9, 0.85, 0.8, 1)]
    for i in range(6):  # the block the road goes round
        kids.append(building("Block%d" % i, 34, -66 + 22 * i, 28, 16, 9 + (i * 5) % 12, colors[i % 4]))
    for i in range(9):  # the streets' other sides
        z = -150 + 30 * i
        kids.append(building("West%d" % i, -20, z, 14, 22, 8 + (i * 7) % 13, colors[(i + 1) % 4]))
        kids.append(building("East%d" % i, 86, z, 14, 22, 7 + (i * 3) % 11, colors[(i + 2) % 4]))
    for i in range(4):
        kids.append(building("North%d" % i, 6 + 22 * i, 110, 16, 12, 10 + 3 * i, colors[i % 4]))
        kids.append(building("South%d" % i, 6 + 22 * i, -136, 16, 12, 8 + 4 * i, colors[(i + 3) % 4]))
    return {"name": "Town", "components": [], "children": kids}


def scene():
    c = course()
    objects = environment() + [
        c.roads(), town(), bay(), buses((0, 0)), reverse_path(), sounds(),
        level_hud("Level 7", "Back the bus into the tight bay behind you. Nose first does not count."),
        parking_hud()]
    return {"scene": "Level7", "objects": objects}


if __name__ == "__main__":
    write_scene(scene())
