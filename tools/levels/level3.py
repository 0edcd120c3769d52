#!/usr/bin/env python3
"""Writes assets/scenes/Level3.json: the first time trial. An elevated loop of about a kilometre
that starts just past the finish platform and comes back to it, five gates (+15 s each) on the
way, diamonds along the straights, the clock floating above the bus, the rewind control, and the
autopilot's path with the speeds it can hold."""
import json
import math
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "assets" / "scenes" / "Level3.json"

ROAD_WIDTH = 14.0
KERB_X = 7.4
CORNER_RADIUS = 45.0
STRAIGHT_SPEED = 22.0
CORNER_SPEED = 14.0
CLOCK_SECONDS = 60
FINISH_Z = -40.0  # the platform's centre; the loop leaves from its far edge and returns to it
FINISH_HALF = 18.0


def r4(v):
    return round(v, 4)


def direction(heading):
    h = math.radians(heading)
    return math.sin(h), math.cos(h)


def right_of(heading):
    h = math.radians(heading)
    return math.cos(h), -math.sin(h)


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


def box(size, color=(1, 1, 1, 1), texture=None, tiling=None, collider=True, friction=None):
    mr = {"type": "MeshRenderer", "primitive": "box", "size": [r4(s) for s in size],
          "color": list(color)}
    if texture:
        mr["texture"] = texture
    if tiling:
        mr["textureTiling"] = [r4(t) for t in tiling]
    comps = [mr]
    if collider:
        col = {"type": "BoxCollider", "size": [r4(s) for s in size]}
        if friction is not None:
            col["friction"] = friction
        comps.append(col)
    return comps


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
    out = []
    spots = list(range(60, 200, 35)) + list(range(300, 400, 30)) + list(range(470, 700, 40)) + \
        list(range(820, 900, 30))
    for i, d in enumerate(spots):
        x, z, h = at_distance(t, d)
        kind = "diamond_blue" if i % 2 == 0 else "diamond_green"
        out.append({"prefab": "pickups/" + kind, "name": "Diamond%02d" % (i + 1),
                    "position": [r4(x), 1.5, r4(z)], "rotation": [0, r4(h), 0]})
    return out


def gates(t):
    out = []
    for i, d in enumerate([150, 350, 520, 700, 860]):
        x, z, h = at_distance(t, d)
        g = {"prefab": "track/gate", "name": "Gate%d" % (i + 1), "position": [r4(x), 0, r4(z)],
             "rotation": [0, r4(h), 0]}
        if i:
            g["shown"] = False
        out.append(g)
    return out


def boost_pads(t):
    # On the long straight down the far side, where a boost has room to run out before the bend.
    x, z, h = at_distance(t, 560)
    return [{"prefab": "track/boost_pad", "name": "BoostPad1", "position": [r4(x), 0, r4(z)],
             "rotation": [0, r4(h), 0]}]


def effect(name):
    return {"name": name, "shown": False,
            "components": [{"type": "ParticleSystem", "burst": 24, "rate": 0, "lifetime": 1.0,
                            "speed": 5, "spread": 80, "size": 0.35}]}


def player_sensor():
    fx = ["GiftFx", "FuelFx", "CoinFx", "CongratsFx", "BlueFx", "GreenFx", "StarFx", "LoseFx"]
    ref = lambda n: "/PlayerSensor/%s:ParticleSystem" % n
    clock = {"name": "Clock", "position": [0, 5.2, 0],
             "components": [{"type": "Text3D", "text": "1 : 00", "size": 1.6,
                             "color": [1, 0.85, 0.2, 1]},
                            {"type": "TimeTrialScript", "leveltime": CLOCK_SECONDS}]}
    return {"name": "PlayerSensor", "tag": "Player",
            "components": [
                {"type": "BoxCollider", "enabled": False, "size": [2.4, 2.3, 11.2],
                 "center": [0, 0.5, 0]},
                {"type": "AudioSource"},
                {"type": "GetPoints", "fuelimage": "/HUD/HUDCanvas/FuelBar/Fill:Image",
                 "goodparticle": ref("GiftFx"), "perfectparticle": ref("FuelFx"),
                 "coinparticle": ref("CoinFx"), "congrates": ref("CongratsFx"),
                 "bluediamond": ref("BlueFx"), "greendiamond": ref("GreenFx"),
                 "yellowstars": ref("StarFx"), "loseparticle": ref("LoseFx")}],
            "children": [effect(n) for n in fx] + [clock]}


def buses():
    out = []
    for n in range(1, 6):
        out.append({"prefab": "buses/bus%d" % n, "name": "Bus%d" % n, "shown": False,
                    "position": [0, 1.7, 0],
                    "overrides": {"": {"VehicleNitro": {
                        "nitrobar": "/HUD/HUDCanvas/NitroBar/Fill:Image"}}}})
    return out


def sound(name, clip, **extra):
    c = {"type": "AudioSource", "clip": clip, "volume": extra.pop("volume", 1)}
    c.update(extra)
    return {"name": name, "components": [c]}


def scene():
    t = build_track()
    objects = [
        {"name": "Environment", "components": [{"type": "Environment", "fogDensity": 0.0025}]},
        {"name": "Sun", "position": [0, 60, 0], "rotation": [40, -35, 0],
         "components": [{"type": "Light", "intensity": 1.1, "castShadows": True}]},
        {"name": "Main Camera", "position": [0, 6, -14],
         "components": [{"type": "Camera", "fieldOfView": 60, "farClip": 2500},
                        {"type": "FollowCamera", "distance": 12, "height": 4.5}]},
        {"name": "Ground", "position": [105, -40, 50],
         "components": [{"type": "MeshRenderer", "primitive": "box", "size": [3000, 2, 3000],
                         "color": [1, 1, 1, 1], "texture": "grass", "textureTiling": [150, 150],
                         "castShadows": False},
                        {"type": "BoxCollider", "size": [3000, 2, 3000]}]},
        {"name": "Track", "components": [],
         "children": [road_piece(i + 1, *p) for i, p in enumerate(t.pieces)]},
        {"name": "Pillars", "components": [],
         "children": [{"name": "Pillar%02d" % i, "position": [r4(x), -20.5, r4(z)],
                       "components": [{"type": "MeshRenderer", "primitive": "cylinder",
                                       "size": [2.2, 39, 2.2], "color": [0.72, 0.72, 0.7, 1]}]}
                      for i, (x, z) in enumerate(t.pillars + [(0.0, FINISH_Z)])]},
        {"prefab": "track/finish", "name": "Finish", "position": [0, 0, FINISH_Z]},
        {"name": "checkpoints", "children": gates(t)},
        {"name": "Diamonds", "children": pickups(t)},
        {"name": "BoostPads", "children": boost_pads(t)},
        {"prefab": "track/fall_volume", "name": "FallVolume", "position": [105, -20, 50]},
        {"name": "Cars", "tag": "Cars", "components": [{"type": "VehicleManager"}],
         "children": buses()},
        player_sensor(),
        {"name": "TimeLord", "components": [{"type": "TimeLord"}]},
        {"name": "AutopilotPath", "components": [],
         "children": [{"name": "WP%02d" % i, "position": [r4(x), 0, r4(z)],
                       "components": [{"type": "Waypoint", "targetSpeed": s}]}
                      for i, (x, z, s) in enumerate([(0.0, 0.0, 14.0)] + t.path)]},
        {"name": "Sounds", "components": [], "children": [
            sound("GPSound", "engine", volume=0.6, loop=True, playOnStart=True),
            sound("LevelCompleteSound", "level_complete"),
            sound("LevelFailsound", "level_fail"),
            sound("buttonclick", "click")]},
        {"prefab": "hud/level_hud", "name": "HUD", "overrides": {
            "Controller": {"GameplayScript": {"LevelTime": 300}},
            "HUDCanvas/ObjectiveDialog/Title": {"Text": {"text": "Level 3"}},
            "HUDCanvas/ObjectiveDialog/Line": {"Text": {
                "text": "Beat the clock: every gate gives 15 seconds more."}},
            "HUDCanvas/NitroBar": {"shown": True},
            "HUDCanvas/RewindButton": {"shown": True, "Button": {"onClick": [
                {"object": "/TimeLord", "call": "TimeLord.startReverse"}]}}}},
    ]
    return {"scene": "Level3", "objects": objects}


def main():
    OUT.write_text(json.dumps(scene(), indent=1) + "\n")
    print("wrote", OUT)


if __name__ == "__main__":
    main()
