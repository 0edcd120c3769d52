"""Pieces the stunt levels share: the road builder, pickups, gates, the finish, the fall volume,
the pickup handler riding on the bus and the autopilot's path. Used by level2.py (and to lay the
goals of Level1). Distances in metres, headings in degrees about +Y (0 looks along +Z)."""
import json
import math

ROAD_WIDTH = 14.0
PICKUP_HEIGHT = 1.5  # the middle of a bus's side


def r4(v):
    return round(v, 4)


def fwd(heading):
    a = math.radians(heading)
    return math.sin(a), math.cos(a)


def mesh(prim, size, color=(1, 1, 1, 1), **kw):
    d = {"type": "MeshRenderer", "primitive": prim, "size": list(size), "color": list(color)}
    d.update(kw)
    return d


def road_piece(name, x, z, heading, length, y=0.0, index=0):
    """A 14 m asphalt slab with red-and-white kerbs, its top at height y."""
    lift = 0.002 if index % 2 == 0 else 0.0  # neighbours never share a surface
    size = [ROAD_WIDTH, 1, r4(length)]
    kerb = lambda side: {
        "name": "Kerb" + side, "position": [(-1 if side == "L" else 1) * 7.4, 0.623, 0],
        "components": [mesh("box", [0.8, 0.25, r4(length)], texture="kerb",
                            textureTiling=[1, r4(length / 2)]),
                       {"type": "BoxCollider", "size": [0.8, 0.25, r4(length)]}]}
    return {"name": name, "position": [r4(x), r4(y - 0.5 + lift), r4(z)], "rotation": [0, r4(heading), 0],
            "components": [mesh("box", size, texture="asphalt", textureTiling=[1, r4(length / 14)]),
                           {"type": "BoxCollider", "size": size, "friction": 0.9}],
            "children": [kerb("L"), kerb("R")]}


class Road:
    """Lays road along a heading from a start point; remembers the path for the autopilot."""

    def __init__(self, x=0.0, z=0.0, heading=0.0, y=0.0):
        self.x, self.z, self.heading, self.y = x, z, heading, y
        self.pieces, self.path, self.extras = [], [], []

    def _piece(self, length, heading):
        dx, dz = fwd(heading)
        cx, cz = self.x + dx * length / 2, self.z + dz * length / 2
        self.pieces.append(road_piece("Road%03d" % (len(self.pieces) + 1), cx, cz, heading,
                                      length, self.y, len(self.pieces)))
        self.x += dx * length
        self.z += dz * length

    def waypoint(self, speed, ahead=0.0, y=0.0):
        dx, dz = fwd(self.heading)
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
        dx, dz = fwd(self.heading)
        self.x += dx * length
        self.z += dz * length

    def at(self, ahead=0.0, side=0.0):
        dx, dz = fwd(self.heading)
        return self.x + dx * ahead + dz * side, self.z + dz * ahead - dx * side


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


def prefab(path, name, x, z, heading=0.0, y=0.0, **kw):
    o = {"prefab": path, "name": name, "position": [r4(x), r4(y), r4(z)], "rotation": [0, r4(heading), 0]}
    o.update(kw)
    return o


def pickup(kind, name, x, z, heading=0.0):
    return prefab("pickups/" + kind, name, x, z, heading, y=PICKUP_HEIGHT)


def gates(positions):
    """The gate group: gates in driving order, the first lit."""
    kids = []
    for i, (x, z, heading) in enumerate(positions):
        g = prefab("track/gate", "Gate%d" % (i + 1), x, z, heading)
        if i:
            g["shown"] = False
        kids.append(g)
    return {"name": "checkpoints", "children": kids}


def fall_volume(x0, z0, x1, z1, top=-8.0, margin=60.0):
    """One trigger box under the whole track and well beyond its edges."""
    sx, sz = x1 - x0 + 2 * margin, z1 - z0 + 2 * margin
    o = prefab("track/fall_volume", "FallVolume", (x0 + x1) / 2, (z0 + z1) / 2, y=top - 6)
    o["overrides"] = {"": {"BoxCollider": {"size": [r4(sx), 12, r4(sz)]}}}
    return o


def effect(name, color, burst=30, size=0.35, speed=5.0, gravity=3.0):
    return {"name": name, "shown": False,
            "components": [{"type": "ParticleSystem", "color": list(color), "endColor": list(color[:3]) + [0],
                            "burst": burst, "rate": 0, "duration": 0.5, "lifetime": 1.0, "speed": speed,
                            "spread": 70, "size": size, "gravity": gravity}]}


def player_sensor():
    """The pickup handler: it joins the bus being driven at start, as a collider tagged "Player"
    (the finish looks for it) carrying the pickup sounds and the effects."""
    fx = [effect("CoinFx", (1, 0.85, 0.2, 1)), effect("StarFx", (1, 1, 0.4, 1)),
          effect("BlueDiamondFx", (0.3, 0.6, 1, 1)), effect("GreenDiamondFx", (0.3, 1, 0.5, 1)),
          effect("GiftFx", (1, 0.3, 0.3, 1), burst=50), effect("FuelFx", (1, 0.6, 0.1, 1), burst=50),
          effect("CongratsFx", (1, 0.9, 0.3, 1), burst=200, size=0.5, speed=9),
          effect("LoseFx", (0.4, 0.4, 0.45, 1), burst=120, size=0.8, speed=3, gravity=-1)]
    ref = lambda n: "/PlayerSensor/%s:ParticleSystem" % n
    return {"name": "PlayerSensor", "tag": "Player", "components": [
        {"type": "BoxCollider", "enabled": False, "size": [2.4, 2.3, 11.2], "center": [0, 0.5, 0]},
        {"type": "AudioSource"},
        {"type": "GetPoints", "fuelimage": "/HUD/HUDCanvas/FuelBar/Fill:Image",
         "goodparticle": ref("GiftFx"), "perfectparticle": ref("FuelFx"), "coinparticle": ref("CoinFx"),
         "congrates": ref("CongratsFx"), "bluediamond": ref("BlueDiamondFx"),
         "greendiamond": ref("GreenDiamondFx"), "yellowstars": ref("StarFx"), "loseparticle": ref("LoseFx")}],
        "children": fx}


def autopilot_path(points):
    return {"name": "AutopilotPath", "children": [
        {"name": "WP%02d" % i, "position": p, "components": [{"type": "Waypoint", "targetSpeed": s}]}
        for i, (p, s) in enumerate(points)]}


def dumps(value, indent=0, width=100, key=""):
    """JSON as the scene files are written: a scene object one member a line, anything else on
    one line when it fits."""
    flat = json.dumps(value, separators=(", ", ": "))
    is_object = isinstance(value, dict) and ("scene" in value or "children" in value or "overrides" in value
                                             or ("name" in value and "prefab" not in value))
    if not is_object and (len(flat) + indent + len(key) <= width or not isinstance(value, (dict, list))
                          or not value):
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        if all(not isinstance(v, (dict, list)) for v in value):
            return flat
        body = ",\n".join(pad + dumps(v, indent + 2, width) for v in value)
        return "[\n" + body + "\n" + " " * indent + "]"
    body = ",\n".join(pad + json.dumps(k) + ": " + dumps(v, indent + 2, width, json.dumps(k) + ": ")
                       for k, v in value.items())
    return "{\n" + body + "\n" + " " * indent + "}"


# --- Added for the later stunt levels (6, 10, 14). -----------------------------------------

def arrow_strip(name, x, z, heading, y=0.0):
    """Scrolling chevrons on the deck, pointing along `heading` (the quad's +U looks back along
    the prefab's z, hence the half turn)."""
    return prefab("props/arrow_strip", name, x, z, heading + 180.0, y=y + 0.03)


def narrow_piece(name, x, z, heading, length, width, y=0.0, index=0):
    """A road slab of any width with its kerbs at the edges, its top at height y."""
    o = road_piece(name, x, z, heading, length, y, index)
    size = [r4(width), 1, r4(length)]
    o["components"][0]["size"] = size
    o["components"][1]["size"] = size
    for kerb in o["children"]:
        kerb["position"][0] = r4((1 if kerb["name"] == "KerbR" else -1) * (width / 2 + 0.4))
    return o


class Bridge(Road):
    """A Road of its own width whose deck height can change between stretches (set `y`)."""

    def __init__(self, x=0.0, z=0.0, heading=0.0, y=0.0, width=ROAD_WIDTH):
        super().__init__(x, z, heading, y)
        self.width = width

    def _piece(self, length, heading):
        dx, dz = fwd(heading)
        cx, cz = self.x + dx * length / 2, self.z + dz * length / 2
        self.pieces.append(narrow_piece("Road%03d" % (len(self.pieces) + 1), cx, cz, heading, length,
                                        self.width, self.y, len(self.pieces)))
        self.x += dx * length
        self.z += dz * length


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
                rewind=False, extra=(), ground=-40.0, fall_top=-8.0):
    """The whole stunt level around a laid road: light, camera, ground, the buses at the road's
    first waypoint, the pickup handler, gates, finish, fall volume, path, sounds and the HUD."""
    xs = [p[0][0] for p in road.path] + [finish["position"][0]]
    zs = [p[0][2] for p in road.path] + [finish["position"][2]]
    hud = {"prefab": "hud/level_hud", "name": "HUD", "overrides": {
        "Controller": {"GameplayScript": {"LevelTime": 300}},
        "HUDCanvas/ObjectiveDialog/Title": {"Text": {"text": title}},
        "HUDCanvas/ObjectiveDialog/Line": {"Text": {"text": line}},
        "HUDCanvas/FuelBar/Fill": {"Image": {"fillAmount": fuel}}}}
    recorder = []
    if rewind:
        recorder = [{"name": "TimeLord", "components": [{"type": "TimeLord"}]}]
        hud["overrides"]["HUDCanvas/RewindButton"] = {
            "shown": True, "Button": {"onClick": [{"object": "/TimeLord", "call": "TimeLord.startReverse"}]}}
    sx, sy, sz = road.start if hasattr(road, "start") else (0.0, 0.0, 0.0)
    heading = getattr(road, "start_heading", 0.0)
    buses = [{"prefab": "buses/bus%d" % n, "name": "Bus%d" % n, "shown": False,
              "position": [r4(sx), r4(sy + 1.7), r4(sz)], "rotation": [0, r4(heading), 0]}
             for n in range(1, 6)]
    sounds = {"name": "Sounds", "components": [], "children": [
        {"name": "GPSound", "components": [{"type": "AudioSource", "clip": "engine", "volume": 0.6,
                                            "loop": True, "playOnStart": True}]},
        {"name": "LevelCompleteSound", "components": [{"type": "AudioSource", "clip": "level_complete"}]},
        {"name": "LevelFailsound", "components": [{"type": "AudioSource", "clip": "level_fail"}]},
        {"name": "buttonclick", "components": [{"type": "AudioSource", "clip": "click"}]}]}
    cx, cz = (min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2
    span = max(max(xs) - min(xs), max(zs) - min(zs)) + 2000
    objects = [
        {"name": "Environment", "components": [{"type": "Environment", "fogDensity": 0.0025}]},
        {"name": "Sun", "position": [0, 60, 0], "rotation": [40, -35, 0],
         "components": [{"type": "Light", "intensity": 1.1, "castShadows": True}]},
        {"name": "Main Camera", "position": [r4(sx), r4(sy + 6), r4(sz - 14)],
         "components": [{"type": "Camera", "fieldOfView": 60, "farClip": 2500},
                        {"type": "FollowCamera", "distance": 12, "height": 4.5}]},
        {"name": "Ground", "position": [r4(cx), ground, r4(cz)],
         "components": [mesh("box", [r4(span), 2, r4(span)], texture="grass",
                             textureTiling=[r4(span / 20), r4(span / 20)], castShadows=False),
                        {"type": "BoxCollider", "size": [r4(span), 2, r4(span)]}]},
        {"name": "Track", "children": list(track)},
        {"name": "Cars", "tag": "Cars", "components": [{"type": "VehicleManager"}], "children": buses},
        player_sensor(),
        {"name": "Pickups", "children": list(items)},
        gates(gate_at),
        finish,
        fall_volume(min(xs), min(zs), max(xs), max(zs), top=fall_top),
    ] + ([{"name": "BoostPads", "children": list(pads)}] if pads else []) + recorder + list(extra) + [
        autopilot_path(road.path),
        sounds,
        hud,
    ]
    return {"scene": scene, "objects": objects}
