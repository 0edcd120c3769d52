"""Stunt roads: 14 m slabs with kerbs laid like a pen, ramps, arrow strips, pillars, and the whole
stunt scene around a laid road. Distances in metres."""
import math

from .frame import cars, ground, level_hud, rewind_button, sky, sounds, time_lord, waypoints
from .geometry import direction, r4
from .pickups import fall_volume, gate_group, pickup, player_sensor
from .scenery import dress
from .shapes import group, mesh, prefab

ROAD_WIDTH = 14.0


def road_piece(name, x, z, heading, length, y=0.0, index=0, width=ROAD_WIDTH):
    """An asphalt slab with red-and-white kerbs at its edges, its top at height y."""
    lift = 0.002 if index % 2 == 0 else 0.0  # neighbours never share a surface
    size = [r4(width), 1, r4(length)]
    kerb_x = r4(width / 2 + 0.4)
    kerb = lambda side: {
        "name": "Kerb" + side, "position": [(-1 if side == "L" else 1) * kerb_x, 0.623, 0],
        "components": [mesh("box", [0.8, 0.25, r4(length)], texture="kerb",
                            textureTiling=[1, r4(length / 2)]),
                       {"type": "BoxCollider", "size": [0.8, 0.25, r4(length)]}]}
    return {"name": name, "position": [r4(x), r4(y - 0.5 + lift), r4(z)], "rotation": [0, r4(heading), 0],
            "components": [mesh("box", size, texture="asphalt", textureTiling=[1, r4(length / 14)]),
                           {"type": "BoxCollider", "size": size, "friction": 0.9}],
            "children": [kerb("L"), kerb("R")]}


class Drops:
    """Pickups laid beside a road where it has reached, into a level's item list."""

    def __init__(self, road, items):
        self.road, self.items = road, items

    def drop(self, kind, name, ahead, side=0.0):
        x, z = self.road.at(ahead, side)
        self.items.append(pickup(kind, name, x, z, self.road.heading))

    def coins(self, prefix, first, count, every=8.0, side=0.0):
        for i in range(count):
            self.drop("coin", "%s%02d" % (prefix, first + i), i * every, side)


class Road:
    """Lays road along a heading from a start point; remembers the path for the autopilot. Its
    `width` and deck height `y` may change between stretches."""

    def __init__(self, x=0.0, z=0.0, heading=0.0, y=0.0, width=ROAD_WIDTH):
        self.x, self.z, self.heading, self.y, self.width = x, z, heading, y, width
        self.pieces, self.path, self.extras = [], [], []

    def _piece(self, length, heading):
        dx, dz = direction(heading)
        cx, cz = self.x + dx * length / 2, self.z + dz * length / 2
        self.pieces.append(road_piece("Road%03d" % (len(self.pieces) + 1), cx, cz, heading,
                                      length, self.y, len(self.pieces), self.width))
        self.x += dx * length
        self.z += dz * length

    def waypoint(self, speed, ahead=0.0, y=0.0):
        dx, dz = direction(self.heading)
        self.path.append(([r4(self.x + dx * ahead), r4(y), r4(self.z + dz * ahead)], speed))

    def straight(self, length, speed, step=15.6):
        n = max(1, round(length / step))
        for _ in range(n):
            self.waypoint(speed)
            self._piece(length / n, self.heading)

    def arc(self, radius, degrees, speed, step=3.0):
        n = max(2, round(abs(math.radians(degrees)) * radius / step))
        turn = degrees / n
        chord = 2 * radius * math.sin(math.radians(abs(turn)) / 2)
        for i in range(n):
            if i % 4 == 0:
                self.waypoint(speed)
            self._piece(chord + 0.05, self.heading + turn / 2)  # a little overlap: no cracks
            self.heading += turn

    def gap(self, length):
        dx, dz = direction(self.heading)
        self.x += dx * length
        self.z += dz * length

    def at(self, ahead=0.0, side=0.0):
        dx, dz = direction(self.heading)
        return self.x + dx * ahead + dz * side, self.z + dz * ahead - dx * side

    def finish(self):
        """The finish platform 18 m ahead, with the path slowing to a stop on it."""
        hx, hz = self.at(18)
        f = prefab("track/finish", "Finish", hx, hz, self.heading)
        self.waypoint(4, ahead=12)
        self.waypoint(0, ahead=22)
        return f


def wedge_slab(name, z0, length, h0, h1):
    """A collider slab whose top runs from height h0 at local z0 to h1 at z0 + length."""
    a = math.atan2(h1 - h0, length)
    t = 0.4
    cy = (h0 + h1) / 2 - t / 2 * math.cos(a)
    cz = z0 + length / 2 + t / 2 * math.sin(a)
    return {"name": name, "position": [0, r4(cy), r4(cz)], "rotation": [r4(-math.degrees(a)), 0, 0],
            "components": [{"type": "BoxCollider", "size": [ROAD_WIDTH, t, r4(math.hypot(length, h1 - h0))],
                            "friction": 0.9}]}


def ramp(name, x, z, heading, up, top, down, height):
    """A yellow-and-black striped ramp on the road: up, a flat top, down (down 0: a take-off)."""
    kids = [{"name": "Up", "position": [0, height / 2, up / 2],
             "components": [mesh("wedge", [ROAD_WIDTH, height, up], texture="stripes", textureTiling=[4, 2])]},
            wedge_slab("UpSlab", 0, up, 0, height)]
    if top > 0:
        kids += [{"name": "Top", "position": [0, height / 2, up + top / 2],
                  "components": [mesh("box", [ROAD_WIDTH, height, top], texture="stripes", textureTiling=[4, 1]),
                                 {"type": "BoxCollider", "size": [ROAD_WIDTH, height, top], "friction": 0.9}]}]
    if down > 0:
        kids += [{"name": "Down", "position": [0, height / 2, up + top + down / 2], "rotation": [0, 180, 0],
                  "components": [mesh("wedge", [ROAD_WIDTH, height, down], texture="stripes", textureTiling=[4, 2])]},
                 wedge_slab("DownSlab", up + top, down, height, 0)]
    return {"name": name, "position": [r4(x), 0, r4(z)], "rotation": [0, r4(heading), 0], "children": kids}


def arrow_strip(name, x, z, heading, y=0.0):
    """Scrolling chevrons on the deck, pointing along `heading` (the quad's +U looks back along
    the prefab's z, hence the half turn)."""
    return prefab("props/arrow_strip", name, x, z, heading + 180.0, y=y + 0.03)


def pillars(pieces, every=4, depth=40.0, radius=1.6):
    """Concrete columns under every `every`-th road piece, down to the ground `depth` below the
    deck: looks only, a bus that falls passes them by on its way to the fall volume."""
    kids = []
    for i, p in enumerate(pieces[::every]):
        x, y, z = p["position"]
        top = y - 0.5
        kids.append({"name": "Pillar%03d" % (i + 1), "position": [x, r4(top - depth / 2), z],
                     "components": [mesh("cylinder", [radius * 2, depth, radius * 2],
                                         (0.72, 0.72, 0.7, 1), castShadows=False)]})
    return {"name": "Pillars", "children": kids}


def stunt_scene(scene, road, title, line, fuel, track, items, gate_at, finish, pads=(),
                rewind=False, extra=(), ground_y=-40.0, fall_top=-8.0, theme=None):
    """The whole stunt level around a laid road: light, camera, ground, the buses at the road's
    start, the pickup handler, gates, finish, fall volume, path, sounds, the HUD and, given a
    `theme`, its sky and scenery."""
    xs = [p[0][0] for p in road.path] + [finish["position"][0]]
    zs = [p[0][2] for p in road.path] + [finish["position"][2]]
    hud = level_hud(title, line, {"HUDCanvas/FuelBar/Fill": {"Image": {"fillAmount": fuel}}}, level_time=300)
    recorder = []
    if rewind:
        recorder = [time_lord()]
        hud["overrides"].update(rewind_button())
    sx, sy, sz = road.start
    cx, cz = (min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2
    span = max(max(xs) - min(xs), max(zs) - min(zs)) + 2000
    objects = sky([r4(sx), r4(sy + 6), r4(sz - 14)]) + [
        ground([r4(cx), ground_y, r4(cz)], r4(span), r4(span / 20)),
        group("Track", track, components=False),
        cars([r4(sx), r4(sy + 1.7), r4(sz)], [0, r4(road.start_heading), 0]),
        player_sensor(),
        group("Pickups", items, components=False),
        gate_group([(x, 0.0, z, h) for x, z, h in gate_at]),
        finish,
        fall_volume(min(xs), min(zs), max(xs), max(zs), top=fall_top),
    ] + ([group("BoostPads", pads, components=False)] if pads else []) + recorder + list(extra) + [
        waypoints("AutopilotPath", road.path, components=False),
        sounds(),
        hud,
    ]
    if theme:
        dress(objects, theme, [(p[0][0], p[0][2]) for p in road.path], ground_y + 1, seed=scene)
    return {"scene": scene, "objects": objects}
