#!/usr/bin/env python3
"""Writes assets/scenes/Level3.json: the first time trial. An elevated loop of about a kilometre
that starts just past the finish platform and comes back to it, five gates (+15 s each) on the
way, diamonds along the straights, the clock floating above the bus, the rewind control, and the
autopilot's path with the speeds it can hold."""
import math

from levelkit.frame import NITRO, cars, ground, level_hud, rewind_button, sky, sounds, time_lord, waypoints
from levelkit.geometry import direction, r4, right_of
from levelkit.pickups import clock_sensor, diamonds, gate_group, numbered
from levelkit.shapes import box_parts as box, group
from levelkit.writer import write_scene

ROAD_WIDTH = 14.0
KERB_X = 7.4
CORNER_RADIUS = 45.0
STRAIGHT_SPEED = 22.0
CORNER_SPEED = 14.0
CLOCK_SECONDS = 60
FINISH_Z = -40.0  # the platform's centre; the loop leaves from its far edge and returns to it
FINISH_HALF = 18.0


class Track:
    def __init__(self, x, z, heading):
        self.x, self.z, self.heading = x, z, heading
        self.pieces = []     # (x, z, heading, length)
        self.path = []       # (x, z, speed)
        self.pillars = []    # (x, z)
        self.along = 0.0
        self.marks = []      # (distance along, x, z, heading) for placing things

    def mark(self):
        self.marks.append((self.along, self.x, self.z, self.heading))

    def straight(self, length, speed, piece=24.0):
        n = max(1, math.ceil(length / piece))
        step = length / n
        dx, dz = direction(self.heading)
        for i in range(n):
            c = (i + 0.5) * step
            self.pieces.append((self.x + dx * c, self.z + dz * c, self.heading, step + 0.02))
        k = max(1, round(length / 15.0))
        for i in range(1, k + 1):
            c = length * i / k
            self.path.append((self.x + dx * c, self.z + dz * c, speed))
        for i in range(int(length // 40)):
            c = 20 + 40 * i
            self.pillars.append((self.x + dx * c, self.z + dz * c))
        for i in range(int(length // 5)):
            c = 5 * i
            self.marks.append((self.along + c, self.x + dx * c, self.z + dz * c, self.heading))
        self.x += dx * length
        self.z += dz * length
        self.along += length

    def corner(self, angle, speed, radius=CORNER_RADIUS, step=5.0):
        """A right-hand bend of `angle` degrees about a centre `radius` to the right."""
        rx, rz = right_of(self.heading)
        cx, cz = self.x + rx * radius, self.z + rz * radius
        n = round(angle / step)
        outer = radius + KERB_X + 0.4
        length = 2 * outer * math.tan(math.radians(step / 2)) + 0.05
        start = self.heading
        for i in range(n):
            h = start + step * (i + 0.5)
            hx, hz = right_of(h)
            self.pieces.append((cx - hx * radius, cz - hz * radius, h, length))
        for i in range(1, n // 2 + 1):
            h = start + 2 * step * i
            hx, hz = right_of(h)
            self.path.append((cx - hx * radius, cz - hz * radius, speed))
        hx, hz = right_of(start + angle / 2)
        self.pillars.append((cx - hx * radius, cz - hz * radius))
        self.heading = start + angle
        hx, hz = right_of(self.heading)
        self.x, self.z = cx - hx * radius, cz - hz * radius
        self.along += math.radians(angle) * radius


def road_piece(i, x, z, heading, length):
    y = -0.5 if i % 2 else -0.498  # neighbours overlap a little: keep their tops apart
    kerb = lambda side: {
        "name": "Kerb" + side, "position": [KERB_X if side == "R" else -KERB_X, r4(0.625 - (y + 0.5)), 0],
        "components": box((0.8, 0.25, length), texture="kerb", tiling=(1, length / 2))}
    return {"name": "Road%03d" % i, "position": [r4(x), y, r4(z)], "rotation": [0, r4(heading), 0],
            "components": box((ROAD_WIDTH, 1, length), texture="asphalt", tiling=(1, length / 14),
                              friction=0.9),
            "children": [kerb("L"), kerb("R")]}


def build_track():
    t = Track(0.0, FINISH_Z + FINISH_HALF, 0.0)
    t.straight(222, STRAIGHT_SPEED)
    t.corner(90, CORNER_SPEED)
    t.straight(120, STRAIGHT_SPEED)
    t.corner(90, CORNER_SPEED)
    t.straight(300, STRAIGHT_SPEED)
    t.corner(90, CORNER_SPEED)
    t.straight(120, STRAIGHT_SPEED)
    t.corner(90, CORNER_SPEED)
    t.straight(abs(t.z - (FINISH_Z - FINISH_HALF)), 10.0)
    # Onto the platform: slow, then stop where the finish turns the bus.
    t.path.append((0.0, FINISH_Z - 6, 6.0))
    t.path.append((0.0, FINISH_Z + 4, 0.0))
    return t


def at_distance(t, d):
    best = min(t.marks, key=lambda m: abs(m[0] - d))
    return best[1], best[2], best[3]


def pickups(t):
    spots = list(range(60, 200, 35)) + list(range(300, 400, 30)) + list(range(470, 700, 40)) + \
        list(range(820, 900, 30))
    return diamonds([on_road(t, d) for d in spots])


def on_road(t, d):
    x, z, h = at_distance(t, d)
    return x, 0, z, h


def scene():
    t = build_track()
    objects = sky() + [
        ground([105, -40, 50], 3000, 150),
        group("Track", [road_piece(i + 1, *p) for i, p in enumerate(t.pieces)]),
        group("Pillars", [{"name": "Pillar%02d" % i, "position": [r4(x), -20.5, r4(z)],
                           "components": [{"type": "MeshRenderer", "primitive": "cylinder",
                                           "size": [2.2, 39, 2.2], "color": [0.72, 0.72, 0.7, 1]}]}
                          for i, (x, z) in enumerate(t.pillars + [(0.0, FINISH_Z)])]),
        {"prefab": "track/finish", "name": "Finish", "position": [0, 0, FINISH_Z]},
        gate_group([on_road(t, d) for d in [150, 350, 520, 700, 860]]),
        pickups(t),
        # On the long straight down the far side, where a boost has room to run out before the bend.
        numbered("BoostPads", "track/boost_pad", "BoostPad", [on_road(t, 560)]),
        {"prefab": "track/fall_volume", "name": "FallVolume", "position": [105, -20, 50]},
        cars([0, 1.7, 0], overrides=NITRO),
        clock_sensor(CLOCK_SECONDS),
        time_lord(),
        waypoints("AutopilotPath", [([r4(x), 0, r4(z)], s) for x, z, s in [(0.0, 0.0, 14.0)] + t.path]),
        sounds(volume=1),
        level_hud("Level 3", "Beat the clock: every gate gives 15 seconds more.",
                  dict({"HUDCanvas/NitroBar": {"shown": True}}, **rewind_button()), level_time=300),
    ]
    return {"scene": "Level3", "objects": objects}


if __name__ == "__main__":
    write_scene(scene())
