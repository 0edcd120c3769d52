"""Towns on flat ground: roads drawn like a pen with the autopilot's path along them, buildings,
traffic, cones and white-lined parking bays."""
import math

from .frame import ground, sky
from .geometry import direction, r4, right_of
from .shapes import box, plane


def environment():
    """Sky, camera and a 1 km square of grass under the town."""
    return sky() + [ground([0, -1.02, 100], 1000, 60)]


def road(name, center, length, width=14, yaw=0):
    """A flat road piece (top at y = 0) with lane marks, along its local z."""
    o = box(name, (center[0], -0.5, center[1]), (width, 1, length), texture="asphalt",
            tiling=(1, length / 14), rotation=(0, yaw, 0))
    o["components"][1]["friction"] = 0.9
    o["children"] = [plane("Lane", (0, 0.51, 0), (0.3, length), "stripes", (1, length / 6))]
    return o


def building(name, x, z, w, d, h, color):
    return box(name, (x, h / 2, z), (w, h, d), color=color)


BLOCK_COLORS = [(0.85, 0.75, 0.6, 1), (0.7, 0.5, 0.45, 1), (0.6, 0.7, 0.8, 1), (0.9, 0.85, 0.8, 1),
                (0.75, 0.7, 0.65, 1)]


def street_blocks(c, skip=(), margin=26.0, spacing=26.0, offset=16.0):
    """Town blocks along both sides of every straight of Course `c`, clear of the bends; `skip`
    holds (straight, side) pairs left open (side -1 left, 1 right)."""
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


class Course:
    """A road drawn like a pen: straights and bends from a start pose, with the waypoints a
    driver follows along its middle."""

    def __init__(self, x, z, heading, width=14.0):
        self.x, self.z, self.heading, self.width = x, z, heading, width
        self.pieces = []  # (x, z, heading, length)
        self.path = []    # (x, z, speed)
        self.straights = []  # (x, z, heading, length) where each straight starts

    def straight(self, length, speed, piece=28.0, every=15.0):
        n = max(1, math.ceil(length / piece))
        dx, dz = direction(self.heading)
        self.straights.append((self.x, self.z, self.heading, length))
        for i in range(n):
            c = length * (i + 0.5) / n
            self.pieces.append((self.x + dx * c, self.z + dz * c, self.heading, length / n + 0.02))
        k = max(1, round(length / every))
        for i in range(1, k + 1):
            c = length * i / k
            self.path.append((self.x + dx * c, self.z + dz * c, speed))
        self.x += dx * length
        self.z += dz * length
        return self

    def bend(self, degrees, radius, speed, step=10.0):
        """Positive degrees bend right, negative left, about a centre `radius` to that side."""
        side = 1.0 if degrees > 0 else -1.0
        rx, rz = right_of(self.heading)
        cx, cz = self.x + side * rx * radius, self.z + side * rz * radius
        n = max(1, round(abs(degrees) / step))
        d = degrees / n
        outer = radius + self.width / 2 + 0.5
        length = 2 * outer * math.tan(math.radians(abs(d) / 2)) + 0.05
        start = self.heading

        def point(h):
            hx, hz = right_of(h)
            return cx - side * hx * radius, cz - side * hz * radius

        for i in range(n):
            px, pz = point(start + d * (i + 0.5))
            self.pieces.append((px, pz, start + d * (i + 0.5), length))
        for i in range(1, n + 1):
            if i % 2 == 0 or i == n:
                px, pz = point(start + d * i)
                self.path.append((px, pz, speed))
        self.heading = start + degrees
        self.x, self.z = point(self.heading)
        return self

    def stop_at(self, ahead, speeds=(6.0, 3.0, 0.0)):
        """Slows to a stop `ahead` units further on, on the current heading."""
        dx, dz = direction(self.heading)
        marks = [ahead - 14.0, ahead - 7.0, ahead][-len(speeds):]
        for a, s in zip(marks, speeds):
            self.path.append((self.x + dx * a, self.z + dz * a, s))
        return self

    def pave(self, length, piece=28.0):
        """Road ahead of the pen, with no waypoints and without moving the pen."""
        n = max(1, math.ceil(length / piece))
        dx, dz = direction(self.heading)
        for i in range(n):
            c = length * (i + 0.5) / n
            self.pieces.append((self.x + dx * c, self.z + dz * c, self.heading, length / n + 0.02))
        return self

    def beside(self, straight, along, offset):
        """(x, z, heading) `along` units into straight number `straight`, `offset` to its right."""
        x, z, h, _ = self.straights[straight]
        dx, dz = direction(h)
        rx, rz = right_of(h)
        return r4(x + dx * along + rx * offset), r4(z + dz * along + rz * offset), h

    def roads(self, name="Track"):
        kids = []
        for i, (x, z, h, length) in enumerate(self.pieces):
            y = -0.5 if i % 2 else -0.497  # overlapping neighbours keep their tops apart
            o = box("Road%03d" % i, (r4(x), y, r4(z)), (self.width, 1, r4(length)), texture="asphalt",
                    tiling=(1, r4(length / 14)), rotation=(0, r4(h), 0))
            o["components"][1]["friction"] = 0.9
            kids.append(o)
        return {"name": name, "components": [], "children": kids}

    def rounded_path(self):
        return [(r4(x), r4(z), s) for x, z, s in self.path]


def car(name, x, z, yaw=0.0, color=(0.8, 0.1, 0.1, 1), collider_enabled=True):
    """A small parked or waiting car: a body and a dark cabin (facing +z when `yaw` is None)."""
    o = box(name, (x, 0.8, z), (2.0, 1.6, 4.4), color=color, rotation=None if yaw is None else (0, yaw, 0),
            collider_enabled=collider_enabled)
    o["children"] = [box("Cabin", (0, 1.1, -0.3), (1.8, 0.7, 2.2), color=(0.1, 0.12, 0.16, 1), solid=False)]
    return o


CAR_COLORS = [(0.8, 0.1, 0.1, 1), (0.1, 0.3, 0.8, 1), (0.9, 0.9, 0.9, 1), (0.2, 0.6, 0.2, 1),
              (0.95, 0.7, 0.1, 1), (0.3, 0.3, 0.35, 1)]


def traffic(spots, group="Traffic", colors=CAR_COLORS):
    """Cars at (x, z, yaw) whose solid volumes wake a second after the start."""
    cars, refs = [], []
    for i, (x, z, yaw) in enumerate(spots):
        name = "Car%d" % (i + 1)
        cars.append(car(name, r4(x), r4(z), yaw, colors[i % len(colors)], collider_enabled=False))
        refs.append("/%s/%s:BoxCollider" % (group, name))
    return {"name": group, "components": [{"type": "EnableTrafficColliders", "trafficCars": refs}],
            "children": cars}


def cone(name, x, z):
    """An orange traffic cone with a white band; solid, so it has to be driven round."""
    return {"name": name, "position": [r4(x), 0, r4(z)], "components": [
        {"type": "MeshRenderer", "primitive": "cylinder", "size": [0.45, 0.8, 0.45],
         "color": [1.0, 0.45, 0.05, 1]},
        {"type": "BoxCollider", "size": [0.45, 0.8, 0.45], "center": [0, 0.4, 0]}],
        "children": [{"name": "Band", "position": [0, 0.5, 0], "components": [
            {"type": "MeshRenderer", "primitive": "cylinder", "size": [0.4, 0.12, 0.4],
             "color": [1, 1, 1, 1]}]}]}


def parking_bay(position, yaw=0.0, width=5.2, length=13.0, trigger=None, approach=5, arrows=None,
                tolerance=0.3, reverse=False):
    """A white-lined bay whose `Hotelfinallparking` fills the passenger HUD's gauge once the whole bus
    stands within its lines (`tolerance` over them at most; backwards when `reverse`), with its
    guide path of arrows leading in from behind. `trigger` (w, d) sizes the volume (default: the
    bay less 0.6 all round); `arrows` the arrows' local z (default: every 8 m from 4 m out)."""
    w, d = trigger or (width - 0.6, length - 0.4)
    hw, hl = width / 2, length / 2
    lines = [box("LineL", (-hw, -1.49, 0), (0.2, 0.02, length), solid=False),
             box("LineR", (hw, -1.49, 0), (0.2, 0.02, length), solid=False),
             box("LineBack", (0, -1.49, hl), (width + 0.2, 0.02, 0.2), solid=False),
             box("LineFront", (0, -1.49, -hl), (width + 0.2, 0.02, 0.2), solid=False)]
    arrows = [plane("Arrow%d" % i, (0, -1.485, z), (min(4, width - 0.8), 6), "arrows")
              for i, z in enumerate(arrows or [-hl - 4 - 8 * i for i in range(approach)])]
    bay = {"name": "ParkingBay", "position": [position[0], 1.5, position[1]]}
    if yaw is not None:
        bay["rotation"] = [0, yaw, 0]
    bay.update({"components": [{"type": "BoxCollider", "isTrigger": True, "size": [w, 3, d]},
                           {"type": "Hotelfinallparking",
                            "parkingimage": "/PassengerHUD/PassengerCanvas/ParkingGauge:Image",
                            "car1": "/Cars/Bus1", "car2": "/Cars/Bus2", "car3": "/Cars/Bus3",
                            "car4": "/Cars/Bus4",
                            "car1com": "/Cars/Bus1/body/Sign", "car2com": "/Cars/Bus2/body/Sign",
                            "car3com": "/Cars/Bus3/body/Sign", "car4com": "/Cars/Bus4/body/Sign",
                            "bayWidth": width, "bayLength": length, "cornerTolerance": tolerance,
                            "reverseIn": reverse}],
            "children": lines + [{"name": "parking path", "components": [], "children": arrows}]})
    return bay


def parking_hud():
    return {"prefab": "hud/passenger_hud", "name": "PassengerHUD",
            "overrides": {"PassengerCanvas/Joystick": {"shown": False}}}
