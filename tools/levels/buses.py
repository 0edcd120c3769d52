#!/usr/bin/env python3
"""Dresses the five buses (assets/prefabs/buses/bus1..5.json) as coaches built from primitives:
windows between pillars, wheel arches, mirrors, head, tail and marker lights and each bus's own
livery and shape. Only the body's looks are rewritten: the physics, wheels, effects and the
body's brake-light flare stay as they are in the file. Then writes the shop's display copies
(assets/prefabs/shop/display_bus1..5.json) and the main menu's (menus/display_bus.json, bus 1).

    python3 tools/levels/buses.py
"""
import copy

from levelkit.writer import read_json, write_json

DARK_GLASS = (0.06, 0.08, 0.12, 1)
SCREEN_GLASS = (0.1, 0.16, 0.24, 1)
RUBBER = (0.07, 0.07, 0.08, 1)
TRIM = (0.22, 0.22, 0.24, 1)
CHROME = (0.78, 0.8, 0.84, 1)
AMBER = (1, 0.6, 0.1, 1)
HALF_LENGTH = 5.8
AXLES = (4.0, -4.0)  # the wheels' z

# Each bus: body colour, livery colour, second livery colour, and its shape.
LIVERIES = {
    1: dict(body=(1, 0.78, 0.08, 1), band=(0.1, 0.1, 0.1, 1), accent=(0.1, 0.1, 0.1, 1), shape="school"),
    2: dict(body=(0.82, 0.1, 0.08, 1), band=(0.95, 0.92, 0.8, 1), accent=(0.95, 0.92, 0.8, 1), shape="decker"),
    3: dict(body=(0.12, 0.33, 0.85, 1), band=(0.95, 0.95, 0.95, 1), accent=(0.55, 0.8, 1, 1), shape="intercity"),
    4: dict(body=(0.12, 0.62, 0.25, 1), band=(0.95, 0.9, 0.3, 1), accent=(0.3, 0.3, 0.32, 1), shape="tourer"),
    5: dict(body=(0.96, 0.96, 0.95, 1), band=(0.85, 0.65, 0.12, 1), accent=(0.85, 0.65, 0.12, 1), shape="luxury"),
}


def part(name, position, size, color, prim="box", rotation=None, **extra):
    m = {"type": "MeshRenderer", "primitive": prim, "size": list(size), "color": list(color)}
    m.update(extra)
    o = {"name": name, "position": list(position), "components": [m]}
    if rotation:
        o["rotation"] = list(rotation)
    return o


def glow(name, position, size, color):
    return part(name, position, size, color, shader="unlit")


def windows(y, height, color, pillars, z0=-4.6, z1=2.3, prefix=""):
    """A dark glass band with body-coloured pillars across it, so the panes read one by one."""
    kids = [part(prefix + ("WindowBand" if not prefix else "Windows"), (0, y, -0.05), (2.46, height, 11.3),
                 DARK_GLASS, shader="standard")]
    step = (z1 - z0) / (pillars - 1)
    for i in range(pillars):
        kids.append(part(prefix + "Pillar%d" % i, (0, y, round(z0 + step * i, 3)), (2.52, height, 0.16), color))
    return kids


def front_and_back(lv, top):
    """Bumpers, lamps, the destination sign, windscreen and mirrors: the faces of a coach."""
    z = HALF_LENGTH
    kids = [part("Windshield", (0, 0.95, z), (2.3, 1.15, 0.06), SCREEN_GLASS),
            part("RearWindow", (0, 1.1, -z), (2.1, 0.7, 0.06), DARK_GLASS),
            part("FrontBumper", (0, -0.72, z + 0.04), (2.56, 0.3, 0.26), TRIM),
            part("RearBumper", (0, -0.72, -z - 0.04), (2.56, 0.3, 0.26), TRIM),
            glow("HeadlightL", (-0.9, -0.3, z + 0.02), (0.4, 0.22, 0.05), (1, 0.97, 0.8, 1)),
            glow("HeadlightR", (0.9, -0.3, z + 0.02), (0.4, 0.22, 0.05), (1, 0.97, 0.8, 1)),
            glow("IndicatorL", (-1.1, -0.3, z + 0.02), (0.12, 0.22, 0.05), AMBER),
            glow("IndicatorR", (1.1, -0.3, z + 0.02), (0.12, 0.22, 0.05), AMBER),
            glow("TailLightL", (-0.95, -0.3, -z - 0.02), (0.35, 0.25, 0.05), (0.8, 0.05, 0.05, 1)),
            glow("TailLightR", (0.95, -0.3, -z - 0.02), (0.35, 0.25, 0.05), (0.8, 0.05, 0.05, 1)),
            part("Grille", (0, -0.48, z + 0.01), (1.2, 0.2, 0.04), TRIM),
            part("PlateRear", (0, -0.05, -z - 0.02), (0.7, 0.22, 0.04), (0.95, 0.9, 0.3, 1)),
            glow("Sign", (0, 1.38, z + 0.02), (1.6, 0.28, 0.07), AMBER),
            glow("MarkerL", (-1.05, top - 0.05, z + 0.02), (0.18, 0.08, 0.05), AMBER),
            glow("MarkerR", (1.05, top - 0.05, z + 0.02), (0.18, 0.08, 0.05), AMBER)]
    for side, x in (("L", -1), ("R", 1)):
        kids.append(part("MirrorArm" + side, (x * 1.38, 1.2, z + 0.12), (0.3, 0.05, 0.06), TRIM))
        kids.append(part("Mirror" + side, (x * 1.55, 0.95, z + 0.2), (0.08, 0.5, 0.22), RUBBER))
    return kids


def arches(lv):
    """A dark well behind each axle's wheels with a body-coloured lip over it."""
    kids = []
    for i, z in enumerate(AXLES):
        kids.append(part("Arch%d" % i, (0, -0.95, z), (1.38, 2.54, 1.38), RUBBER, prim="cylinder",
                         rotation=(0, 0, 90)))
        kids.append(part("ArchLip%d" % i, (0, -0.2, z), (2.56, 0.1, 1.6), lv["accent"]))
    return kids


def body(n):
    lv = LIVERIES[n]
    c, band = lv["body"], lv["band"]
    shape = lv["shape"]
    kids = [part("Hull", (0, -0.125, 0), (2.5, 1.45, 11.6), c),
            part("Stripe", (0, 0.35, 0), (2.53, 0.16, 11.62), band),
            part("Door", (1.27, 0.1, 4.4), (0.04, 1.9, 1.1), DARK_GLASS),
            part("DoorFrame", (1.255, 0.1, 4.4), (0.02, 2.0, 1.25), TRIM)]
    if shape == "decker":
        kids += windows(1.05, 0.9, c, 5)
        kids += [part("UpperHull", (0, 1.75, 0), (2.5, 0.5, 11.6), c),
                 part("DeckBand", (0, 1.55, 0), (2.53, 0.12, 11.62), band)]
        kids += windows(2.4, 0.8, c, 6, z0=-5.0, z1=4.6, prefix="Upper")
        kids += [part("Roof", (0, 2.92, 0), (2.5, 0.25, 11.6), c),
                 part("UpperScreen", (0, 2.4, HALF_LENGTH), (2.3, 0.7, 0.06), SCREEN_GLASS)]
        top = 3.0
    else:
        kids += windows(1.05, 0.9, c, 5 if shape != "luxury" else 4)
        kids.append(part("Roof", (0, 1.62, 0), (2.5, 0.25, 11.6), c))
        top = 1.75
    if shape == "school":
        kids += [part("RubRail%d" % i, (0, y, 0), (2.54, 0.06, 11.62), band) for i, y in enumerate((-0.2, -0.6))]
        kids.append(part("StopArm", (-1.3, 0.4, 4.0), (0.04, 0.45, 0.45), (0.85, 0.08, 0.06, 1)))
    elif shape == "intercity":
        kids += [part("AirCon", (0, 1.92, -1.5), (1.6, 0.35, 3), (0.85, 0.87, 0.9, 1)),
                 part("Swoosh", (0, 0.0, -1.5), (2.54, 0.22, 7.0), lv["accent"], rotation=(8, 0, 0)),
                 part("Skirt", (0, -0.7, 0), (2.54, 0.12, 11.64), CHROME)]
    elif shape == "tourer":
        kids += [part("Rack", (0, 1.86, -0.5), (2.2, 0.08, 8.0), TRIM),
                 part("Luggage0", (0, 2.05, -2.5), (1.6, 0.34, 1.8), (0.55, 0.35, 0.2, 1)),
                 part("Luggage1", (0.3, 2.05, 1.0), (1.0, 0.3, 1.2), (0.2, 0.35, 0.6, 1)),
                 part("Ladder", (-0.7, 0.7, -HALF_LENGTH - 0.04), (0.4, 2.0, 0.04), CHROME)]
    elif shape == "luxury":
        kids += [part("RoofTrim", (0, 1.5, 0), (2.54, 0.08, 11.64), band),
                 part("SkirtTrim", (0, -0.6, 0), (2.54, 0.1, 11.64), band),
                 part("Spoiler", (0, 1.86, -5.3), (2.4, 0.14, 0.9), band),
                 part("AirCon", (0, 1.9, 0.5), (1.8, 0.3, 4.0), (0.9, 0.9, 0.9, 1))]
    return kids + front_and_back(lv, top) + arches(lv)


def dress(n):
    doc = read_json("assets/prefabs/buses/bus%d.json" % n)
    root = doc["root"]
    for c in root["components"]:
        if c["type"] == "VehicleInput":  # far enough back that the speedometer leaves the bus in view
            c["minCameraDistance"], c["maxCameraDistance"] = 15, 17
    b = next(k for k in root["children"] if k["name"] == "body")
    flare = [k for k in b["children"] if k["name"] == "BackLightFlare"]
    b["children"] = body(n) + flare
    return doc


def display(doc, name, prefab, extra=()):
    kids = []
    for k in doc["root"]["children"]:
        if k["name"] == "body":
            k = copy.deepcopy(k)
            k["children"] = [p for p in k["children"] if p["name"] != "BackLightFlare"]
            kids.append(k)
        elif k["name"] == "Wheels":
            kids.append(copy.deepcopy(k))
    return {"prefab": prefab, "root": {"name": name, "components": [], "children": kids + list(extra)}}


if __name__ == "__main__":
    for n in range(1, 6):
        doc = dress(n)
        write_json("assets/prefabs/buses/bus%d.json" % n, doc)
        write_json("assets/prefabs/shop/display_bus%d.json" % n, display(doc, "DisplayBus%d" % n, "shop/display_bus%d" % n))
        if n == 1:
            burners = [{"name": "Afterburner%d" % i, "position": [x, -0.7, -6.05], "rotation": [-90, 0, 0],
                        "components": []} for i, x in ((1, -0.6), (2, 0.6))]
            write_json("assets/prefabs/menus/display_bus.json", display(doc, "DisplayBus", "menus/display_bus", burners))
