#!/usr/bin/env python3
"""Writes assets/scenes/Level13.json: the wedding. A winding country road out of town to the
wedding hall; after the traffic stop the officer and the whole wedding party dance round the
driver, and the bride comes out to dance at the door."""
import math

from levelkit.frame import buses, music, path, sounds
from levelkit.geometry import r4
from levelkit.passengers import (BUS_PREFIX, controller, door_sensors, driver, foot_path, hotel, huds, police,
                                 walk_path)
from levelkit.shapes import box
from levelkit.town import Course, environment, street_blocks, traffic
from levelkit.writer import write_scene

BUS = (0.0, -15.0)
SUITS = [(0.1, 0.1, 0.12, 1), (0.55, 0.2, 0.6, 1), (0.95, 0.55, 0.7, 1), (0.2, 0.45, 0.8, 1),
         (0.85, 0.2, 0.25, 1), (0.95, 0.8, 0.3, 1), (0.3, 0.65, 0.5, 1), (0.98, 0.98, 0.96, 1),
         (0.4, 0.3, 0.25, 1), (0.6, 0.75, 0.95, 1)]


def course():
    c = Course(BUS[0], BUS[1] + 6, 0)
    c.straight(80, 12).bend(-60, 35, 9).straight(70, 12).bend(120, 35, 9)
    c.straight(60, 12).bend(-60, 35, 9).straight(60, 10).pave(45)
    c.stop_at(24, (6.0, 3.5, 0.0))
    return c


def guest(name, color, state="dance", speed=1.0, **place):
    o = {"prefab": "people/passenger", "name": name,
         "overrides": {"": {"Animator": {"defaultState": state, "speed": speed}}}}
    for limb in ("Harry/Body", "Harry/ArmL/Mesh", "Harry/ArmR/Mesh"):
        o["overrides"][limb] = {"MeshRenderer": {"color": list(color)}}
    o.update(place)
    return o


def dance_party():
    """Shown where the driver stands when the dance starts: the officer and ten guests round him."""
    kids = [{"prefab": "people/police", "name": "Officer", "position": [1.2, 0, 0], "rotation": [0, -90, 0],
             "overrides": {"": {"Animator": {"defaultState": "dance"}}}}]
    for i, color in enumerate(SUITS):
        a = 2 * math.pi * i / len(SUITS)
        r = 3.0 + 0.6 * (i % 2)
        kids.append(guest("Dancer%d" % i, color, speed=0.85 + 0.06 * (i % 5),
                          position=[r4(r * math.sin(a)), 0, r4(r * math.cos(a))],
                          rotation=[0, r4(math.degrees(a) + 180), 0]))
    return {"name": "DanceParty", "shown": False, "components": [], "children": kids}


def venue(stop):
    """The wedding hall (the level's hotel), its flower arch at the door and the garden marquee
    with its tables and guests, beside the road before the stop."""
    sx, sz = stop
    bride = {"Harry/Body": {"MeshRenderer": {"color": [1, 1, 1, 1]}},
             "": {"Animator": {"enabled": False, "defaultState": "dance"}}}
    extra = [{"name": "Arch", "position": [sx - 16.4, 0, sz + 14], "rotation": [0, 90, 0],
              "components": [{"type": "MeshRenderer", "primitive": "torus", "size": [4.4, 4.4, 4.4],
                              "tubeRadius": 0.18, "color": [1, 0.75, 0.85, 1]}]},
             box("Lawn", (sx - 24, 0.01, sz - 12), (16, 0.02, 20), color=(0.3, 0.7, 0.3, 1), solid=False),
             box("Marquee", (sx - 24, 3.6, sz - 12), (13, 0.3, 15), color=(0.98, 0.97, 0.95, 1), solid=False)]
    for i, (dx, dz) in enumerate(((-6, -7), (6, -7), (-6, 7), (6, 7))):
        extra.append(box("Post%d" % i, (sx - 24 + dx * 1.05, 1.8, sz - 12 + dz * 1.05), (0.15, 3.6, 0.15),
                         color=(0.95, 0.95, 0.95, 1), solid=False))
    for i in range(4):
        tx, tz = sx - 27 + 6 * (i % 2), sz - 16 + 8 * (i // 2)
        extra.append({"name": "Table%d" % i, "position": [tx, 0.4, tz], "components": [
            {"type": "MeshRenderer", "primitive": "cylinder", "size": [2.2, 0.8, 2.2], "color": [1, 1, 1, 1]},
            {"type": "BoxCollider", "size": [2.2, 0.8, 2.2]}]})
        for j, dz in enumerate((-1.8, 1.8)):
            extra.append(guest("Seated%d%d" % (i, j), SUITS[(2 * i + j) % len(SUITS)], state="idle",
                               position=[tx, 0.05, tz + dz], rotation=[0, 180 if dz > 0 else 0, 0]))
    return hotel(stop, guest_overrides=bride, extra=extra)


def country(c):
    """Trees along the road out of town, clear of the bends."""
    kids = []
    for s, (_, _, _, length) in enumerate(c.straights):
        for i in range(int(length // 12)):
            for side in (-1, 1):
                x, z, _ = c.beside(s, 6 + 12 * i, side * (13 + 3 * ((i + s) % 2)))
                k = len(kids)
                kids.append({"name": "Tree%d" % k, "position": [x, 0, z], "components": [], "children": [
                    box("Trunk", (0, 1.5, 0), (0.5, 3, 0.5), color=(0.45, 0.3, 0.18, 1)),
                    {"name": "Crown", "position": [0, 4, 0], "components": [
                        {"type": "MeshRenderer", "primitive": "sphere", "size": [3.4, 3.4, 3.4],
                         "color": [0.2, 0.55 + 0.05 * (k % 3), 0.25, 1]}]}]})
    return {"name": "Country", "components": [], "children": kids}


def scene():
    c = course()
    stop = (c.path[-1][0], c.path[-1][1])
    spots = [(0, 35, 1), (1, 30, -1), (2, 25, 1), (3, 20, -1)]
    cars = traffic([(x, z, h if side > 0 else h + 180)
                    for s, along, side in spots for x, z, h in [c.beside(s, along, side * 5.2)]])
    title, line = "Level 13", "Drive the wedding guest to the hall; the traffic police wait at the gate."
    dialogs = {"PassengerCanvas/DanceDialog/Panel/Title": "Wedding party",
               "PassengerCanvas/DanceDialog/Panel/Line": "The wedding party asks you to dance. Join in?"}
    objects = environment() + [
        c.roads(), street_blocks(c, skip={(s, side) for s in range(1, 5) for side in (-1, 1)}), country(c), cars,
        door_sensors(buses(BUS, prefix=BUS_PREFIX)), driver(BUS), venue(stop), walk_path(stop)] + police(stop, dance_party()) + [
        path("AutopilotPath", c.rounded_path()), foot_path(BUS, stop), sounds([music()])] + huds(title, line, dialogs) + [
        controller(stop, "/DanceParty")]
    return {"scene": "Level13", "objects": objects}


if __name__ == "__main__":
    write_scene(scene())
