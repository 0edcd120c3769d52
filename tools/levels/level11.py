#!/usr/bin/env python3
"""Writes assets/scenes/Level11.json: two town streets with traffic, then a car park. The bay sits in
a row of parked cars at the end of an aisle lined with cones; the gap beside the bus is about a
metre on each side."""
from levelkit.frame import buses, level_hud, path, sounds
from levelkit.shapes import box, plane
from levelkit.town import (CAR_COLORS, Course, building, car, cone, environment, parking_bay, parking_hud,
                           street_blocks, traffic)
from levelkit.writer import write_scene

BAY_WIDTH = 4.4
BAY_LENGTH = 13.0


def course():
    c = Course(0, -9, 0)
    c.straight(160, 12).bend(90, 20, 7).straight(120, 11).bend(-90, 20, 6)
    c.straight(20, 5).pave(34)
    return c


def bay_centre(c):
    x, z, _ = c.beside(2, 0, 0)  # where the last straight starts
    return x, z + 20 + 6 + BAY_LENGTH / 2


def street_traffic(c):
    spots = []
    for s, along, side in [(0, 25, 1), (0, 40, -1), (0, 48, -1), (0, 70, 1), (0, 95, -1), (0, 120, 1),
                           (0, 135, -1), (1, 25, 1), (1, 45, -1), (1, 53, -1), (1, 75, 1), (1, 95, -1)]:
        x, z, h = c.beside(s, along, side * 5.2)
        spots.append((x, z, h if side > 0 else h + 180))
    return traffic(spots)


def car_park(c):
    bx, bz = bay_centre(c)
    front = bz - BAY_LENGTH / 2
    kids = [plane("Lot", (bx, 0.004, bz - 8), (60, 44), "asphalt", (4, 3)),
            box("BackKerb", (bx, 0.3, bz + BAY_LENGTH / 2 + 1.5), (44, 0.6, 0.8), color=(0.75, 0.75, 0.72, 1),
                texture="kerb", tiling=(20, 1))]
    k = 0
    for side in (-1, 1):  # the row of parked cars either side of the bay
        for i in range(5):
            x = bx + side * (BAY_WIDTH / 2 + 1.3 + 3.0 * i)
            kids.append(box("SlotLine%d" % k, (x + side * 1.5, 0.01, bz), (0.15, 0.02, 7), solid=False))
            kids.append(car("Parked%d" % k, x, bz + 2.5, 0, CAR_COLORS[(k + 2) % len(CAR_COLORS)]))
            k += 1
    for side in (-1, 1):  # the aisle into the bay
        for i in range(6):
            kids.append(cone("Cone%s%d" % ("L" if side < 0 else "R", i), bx + side * 3.6, front - 2 - 3 * i))
    return {"name": "CarPark", "components": [], "children": kids}


def town(c):
    bx, bz = bay_centre(c)
    blocks = street_blocks(c, skip={(2, -1), (2, 1)})
    blocks["children"].append(building("Mall", bx, bz + 24, 50, 20, 14, (0.8, 0.82, 0.86, 1)))
    return blocks


def scene():
    c = course()
    bx, bz = bay_centre(c)
    c.path += [(bx, bz - 20, 4), (bx, bz - 12, 2.5), (bx, bz, 0)]
    objects = environment() + [
        c.roads(), town(c), street_traffic(c), car_park(c),
        parking_bay((bx, bz), width=BAY_WIDTH, length=BAY_LENGTH, approach=3),
        buses((0, -15)), path("AutopilotPath", c.rounded_path()), sounds(),
        level_hud("Level 11", "Cross town to the car park and fit the bus between the parked cars."),
        parking_hud()]
    return {"scene": "Level11", "objects": objects}


if __name__ == "__main__":
    write_scene(scene())
