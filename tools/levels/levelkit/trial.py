"""Elevated time-trial roads: a pen that lays road in 3D (bends either way, smooth climbs and
descents, gaps to jump), arrow strips before bends and ramps, city blocks beside the straights,
gates, diamonds and boost pads by distance along the road, and the frame of objects every trial
scene carries (sky, camera, bus group, pickup handler with the clock, sounds, HUD, path)."""
import math

from .frame import NITRO, cars, ground, level_hud, sky, sounds, waypoints
from .geometry import direction, r4, right_of
from .pickups import clock_sensor, diamonds as diamond_group, gate_group, numbered, pickup
from .shapes import box_parts as box, group

ROAD_WIDTH = 14.0
KERB_X = 7.4
GROUND_Y = -40.0  # a green floor far below the elevated roads: falling is visible
FINISH_HALF = 18.0  # the finish platform is 36 m square


class Trail:
    """Lays road like a pen, remembering where it went: pieces, the autopilot's waypoints, the
    pillars under it, marks every 5 m for placing things, and where bends and ramps begin."""

    def __init__(self, x, z, heading, y=0.0):
        self.x, self.y, self.z, self.heading = x, y, z, heading
        self.pieces = []   # (x, y, z, heading, pitch, length): the middle of the piece's top
        self.path = []     # (x, z, speed)
        self.pillars = []  # (x, y, z): y is the road's top there
        self.marks = []    # (along, x, y, z, heading)
        self.warnings = []  # (along, x, y, z, heading): an arrow strip goes a little before each
        self.along = 0.0

    def _lay(self, length, speed, rise, piece):
        n = max(1, math.ceil(length / piece))
        dx, dz = direction(self.heading)
        step = length / n
        pitch = -math.degrees(math.atan2(rise, length))
        for i in range(n):
            c = (i + 0.5) * step
            self.pieces.append((self.x + dx * c, self.y + rise * (i + 0.5) / n, self.z + dz * c,
                                self.heading, pitch, math.hypot(step, rise / n) + 0.03))
        k = max(1, round(length / 15.0))
        for i in range(1, k + 1):
            c = length * i / k
            self.path.append((self.x + dx * c, self.z + dz * c, speed))
        for i in range(int(length // 5)):
            c = 5 * i
            self.marks.append((self.along + c, self.x + dx * c, self.y + rise * c / length,
                               self.z + dz * c, self.heading))
        for i in range(int(length // 40)):
            c = 20 + 40 * i
            self.pillars.append((self.x + dx * c, self.y + rise * c / length, self.z + dz * c))
        self.x += dx * length
        self.z += dz * length
        self.y += rise
        self.along += length

    def straight(self, length, speed, piece=24.0):
        self._lay(length, speed, 0.0, piece)
        return self

    def hill(self, length, rise, speed, piece=8.0):
        """Climbs (or, with a negative rise, descends) by `rise` over `length`, easing in and out
        so that no joint bends the road by more than a few degrees."""
        self.warnings.append((self.along, self.x, self.y, self.z, self.heading))
        n = max(4, math.ceil(length / piece))
        top = self.y
        for i in range(n):
            a = rise * (1 - math.cos(math.pi * i / n)) / 2
            b = rise * (1 - math.cos(math.pi * (i + 1) / n)) / 2
            self._lay(length / n, speed, (top + b) - (top + a), piece=length)
        return self

    def bend(self, angle, speed, radius, step=5.0):
        """A flat bend of `angle` degrees, right when positive, about a centre `radius` away."""
        self.warnings.append((self.along, self.x, self.y, self.z, self.heading))
        side = 1.0 if angle > 0 else -1.0
        rx, rz = right_of(self.heading)
        cx, cz = self.x + side * rx * radius, self.z + side * rz * radius
        n = max(2, round(abs(angle) / step))
        turn = angle / n
        outer = radius + KERB_X + 0.4
        length = 2 * outer * math.tan(math.radians(abs(turn) / 2)) + 0.05
        start = self.heading

        def point(h):
            hx, hz = right_of(h)
            return cx - side * hx * radius, cz - side * hz * radius

        for i in range(n):
            px, pz = point(start + turn * (i + 0.5))
            self.pieces.append((px, self.y, pz, start + turn * (i + 0.5), 0.0, length))
        for i in range(1, n + 1):
            if i % 2 == 0 or i == n:
                px, pz = point(start + turn * i)
                self.path.append((px, pz, speed))
        arc = math.radians(abs(angle)) * radius
        for i in range(int(arc // 5)):
            h = start + angle * (5 * i) / arc
            px, pz = point(h)
            self.marks.append((self.along + 5 * i, px, self.y, pz, h))
        px, pz = point(start + angle / 2)
        self.pillars.append((px, self.y, pz))
        self.heading = start + angle
        self.x, self.z = point(self.heading)
        self.along += arc
        return self

    def gap(self, length, speed):
        """Open air to jump: no road, one waypoint on the far side."""
        dx, dz = direction(self.heading)
        self.x += dx * length
        self.z += dz * length
        self.along += length
        self.path.append((self.x, self.z, speed))
        return self

    def at(self, along):
        """(x, y, z, heading) of the mark nearest `along` metres from the start."""
        m = min(self.marks, key=lambda m: abs(m[0] - along))
        return m[1], m[2], m[3], m[4]

    def end_on_finish(self, approach_speed=10.0):
        """Paves onto a finish platform straight ahead and slows the path to a stop on it;
        returns the platform's object."""
        dx, dz = direction(self.heading)
        fx, fz = self.x + dx * FINISH_HALF, self.z + dz * FINISH_HALF
        self.path.append((fx - dx * 6, fz - dz * 6, min(approach_speed, 6.0)))
        self.path.append((fx + dx * 4, fz + dz * 4, 0.0))
        return {"prefab": "track/finish", "name": "Finish",
                "position": [r4(fx), r4(self.y), r4(fz)], "rotation": [0, r4(self.heading), 0]}


def road_piece(i, x, y, z, heading, pitch, length):
    """A 14 m asphalt slab with kerbs; (x, y, z) is the middle of its top."""
    lift = 0.002 if i % 2 == 0 else 0.0  # overlapping neighbours keep their tops apart
    p = math.radians(pitch)
    dx, dz = direction(heading)
    ux, uy, uz = math.sin(p) * dx, math.cos(p), math.sin(p) * dz  # the slab's up
    kerb = lambda side: {
        "name": "Kerb" + side, "position": [KERB_X if side == "R" else -KERB_X, 0.625, 0],
        "components": box((0.8, 0.25, length), texture="kerb", tiling=(1, length / 2))}
    return {"name": "Road%03d" % i,
            "position": [r4(x - 0.5 * ux), r4(y + lift - 0.5 * uy), r4(z - 0.5 * uz)],
            "rotation": [r4(pitch), r4(heading), 0],
            "components": box((ROAD_WIDTH, 1, length), texture="asphalt", tiling=(1, length / 14),
                              friction=0.9),
            "children": [kerb("L"), kerb("R")]}


def track(t):
    return {"name": "Track", "components": [],
            "children": [road_piece(i + 1, *p) for i, p in enumerate(t.pieces)]}


def pillars(t, extra=()):
    kids = []
    for i, (x, y, z) in enumerate(list(t.pillars) + list(extra)):
        top, bottom = y - 1.0, GROUND_Y + 1.0
        if top - bottom < 1.0:
            continue
        kids.append({"name": "Pillar%02d" % i, "position": [r4(x), r4((top + bottom) / 2), r4(z)],
                     "components": [{"type": "MeshRenderer", "primitive": "cylinder",
                                     "size": [2.2, r4(top - bottom), 2.2],
                                     "color": [0.72, 0.72, 0.7, 1]}]})
    return {"name": "Pillars", "components": [], "children": kids}


def arrow_strips(t, before=22.0):
    """Two scrolling arrow strips in the lanes some way before each bend and ramp."""
    kids = []
    for n, (along, *_rest) in enumerate(t.warnings):
        if along < before:
            continue
        x, y, z, h = t.at(along - before)
        rx, rz = right_of(h)
        for side in (-1, 1):
            kids.append({"prefab": "props/arrow_strip", "name": "Arrows%02d%s" % (n + 1, "LR"[side > 0]),
                         "position": [r4(x + rx * 3.5 * side), r4(y + 0.01), r4(z + rz * 3.5 * side)],
                         "rotation": [0, r4(h), 0]})
    return group("ArrowStrips", kids)


def gates(t, distances):
    return gate_group([t.at(d) for d in distances])


def diamonds(t, distances, side=0.0):
    out = []
    for d in distances:
        x, y, z, h = t.at(d)
        rx, rz = right_of(h)
        out.append((x + rx * side, y, z + rz * side, h))
    return diamond_group(out)


def fuel_cans(t, distances):
    """A trial runs close to a full tank's 100 s: a can on the way tops it up (and becomes the
    respawn point)."""
    kids = []
    for i, d in enumerate(distances):
        x, y, z, h = t.at(d)
        kids.append(pickup("fuel_can", "FuelCan%d" % (i + 1), x, z, h, y=y))
    return {"name": "FuelCans", "children": kids}


def boost_pads(t, distances):
    return numbered("BoostPads", "track/boost_pad", "BoostPad", [t.at(d) for d in distances])


BUILDING_COLOURS = [(0.82, 0.78, 0.7, 1), (0.6, 0.66, 0.74, 1), (0.78, 0.55, 0.45, 1),
                    (0.9, 0.88, 0.84, 1), (0.55, 0.6, 0.58, 1), (0.72, 0.68, 0.8, 1)]


def city_blocks(t, straights, setback=4.0, depth=14.0, margin=14.0):
    """Buildings from boxes along both sides of the given straights (along, length), each with a
    pavement in front, heights varying so the skyline does not repeat."""
    kids, n = [], 0
    for start, length in straights:
        along = start + margin
        while along + 10 < start + length - margin:
            width = 12 + (n * 7) % 10
            x, y, z, h = t.at(along + width / 2)
            rx, rz = right_of(h)
            for side in (-1, 1):
                n += 1
                height = 10 + (n * 13) % 26
                off = KERB_X + 0.4 + setback + depth / 2
                kids.append({"name": "Block%03d" % n,
                             "position": [r4(x + rx * off * side), r4(y - 1 + height / 2), r4(z + rz * off * side)],
                             "rotation": [0, r4(h), 0],
                             "components": box((depth, height, width - 1.5), BUILDING_COLOURS[n % 6]),
                             "children": [{"name": "Windows", "position": [r4(-side * (depth / 2 + 0.02)), 0, 0],
                                           "components": box((0.04, height - 3, width - 3), (0.15, 0.2, 0.3, 1),
                                                             texture="stripes", tiling=(1, max(1, height // 4)),
                                                             collider=False)}]})
                kids.append({"name": "Pavement%03d" % n,
                             "position": [r4(x + rx * (KERB_X + 0.4 + setback / 2) * side), r4(y - 0.4),
                                          r4(z + rz * (KERB_X + 0.4 + setback / 2) * side)],
                             "rotation": [0, r4(h), 0],
                             "components": box((setback, 0.8, width + 0.1), (0.7, 0.7, 0.68, 1), collider=False)})
            along += width
    return group("City", kids)


def frame(t, title, line, clock_seconds, ground_y=GROUND_Y):
    """The objects every trial carries besides its own road and furniture."""
    xs = [p[0] for p in t.path]
    zs = [p[1] for p in t.path]
    cx, cz = (min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2
    span = max(max(xs) - min(xs), max(zs) - min(zs)) + 400
    fall = {"prefab": "track/fall_volume", "name": "FallVolume",
            "position": [r4(cx), r4(min(ground_y + 20, -20.0)), r4(cz)],
            "overrides": {"": {"BoxCollider": {"size": [r4(span), 12, r4(span)]}}}}
    if ground_y > -5:  # a road on the ground: anything lost goes through the floor
        fall["position"][1] = ground_y - 12
    return sky() + [
        ground([r4(cx), ground_y - 1, r4(cz)], 3000, 150),
        fall,
        cars([0, 1.7, 0], overrides=NITRO),
        clock_sensor(clock_seconds),
        waypoints("AutopilotPath", [([r4(x), 0, r4(z)], s) for x, z, s in [(0.0, 0.0, 14.0)] + t.path]),
        sounds(volume=1),
        level_hud(title, line, {"HUDCanvas/NitroBar": {"shown": True}}, level_time=300),
    ]
