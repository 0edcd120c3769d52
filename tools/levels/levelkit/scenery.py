"""Scenery themes for the stunt and trial levels: each a sky, a ground and props with a landmark,
so that no two levels look alike. Scenery is decoration only: no colliders, and every prop
keeps well clear of the road, so that neither the bus nor the chase camera meets it. Props are
few and large, and repeat the same meshes, which the renderer draws cheaply."""
import random

from .geometry import r4

CLEARANCE = 40.0  # metres from any waypoint to a prop's edge


def _mesh(prim, size, color, unlit=False):
    m = {"type": "MeshRenderer", "primitive": prim, "size": [r4(s) for s in size], "color": [r4(c) for c in color],
         "castShadows": False}
    if unlit:
        m["shader"] = "unlit"
    return m


def _part(name, position, prim, size, color, rotation=None, unlit=False):
    o = {"name": name, "position": [r4(p) for p in position], "components": [_mesh(prim, size, color, unlit)]}
    if rotation:
        o["rotation"] = [r4(a) for a in rotation]
    return o


def _prop(name, x, y, z, parts, yaw=0.0):
    return {"name": name, "position": [r4(x), r4(y), r4(z)], "rotation": [0, r4(yaw), 0], "components": [],
            "children": parts}


# --- Props: each takes a scale s and a random source and returns its parts, base at y = 0. ------

def tree(s, rng, leaf=(0.2, 0.55, 0.22, 1), trunk=(0.45, 0.3, 0.18, 1)):
    return [_part("Trunk", (0, 2 * s, 0), "cylinder", (0.7 * s, 4 * s, 0.7 * s), trunk),
            _part("Crown", (0, 5.5 * s, 0), "sphere", (5 * s, 5 * s, 5 * s), leaf)]


def cypress(s, rng, leaf=(0.12, 0.38, 0.2, 1)):
    return [_part("Trunk", (0, 1 * s, 0), "cylinder", (0.6 * s, 2 * s, 0.6 * s), (0.4, 0.28, 0.18, 1)),
            _part("Crown", (0, 6 * s, 0), "sphere", (3.2 * s, 10 * s, 3.2 * s), leaf)]


def autumn_tree(s, rng):
    leaf = rng.choice([(0.9, 0.45, 0.1, 1), (0.85, 0.25, 0.1, 1), (0.95, 0.7, 0.15, 1)])
    return tree(s, rng, leaf=leaf)


def cactus(s, rng):
    green = (0.25, 0.55, 0.25, 1)
    return [_part("Stem", (0, 4 * s, 0), "cylinder", (1.2 * s, 8 * s, 1.2 * s), green),
            _part("ArmL", (-1.4 * s, 4.5 * s, 0), "cylinder", (0.8 * s, 3 * s, 0.8 * s), green),
            _part("ArmR", (1.4 * s, 5.5 * s, 0), "cylinder", (0.8 * s, 3 * s, 0.8 * s), green)]


def mesa(s, rng):
    col = rng.choice([(0.72, 0.4, 0.22, 1), (0.8, 0.5, 0.3, 1), (0.62, 0.32, 0.2, 1)])
    h = (14 + 20 * rng.random()) * s
    return [_part("Rock", (0, h / 2, 0), "cylinder", (30 * s, h, 24 * s), col),
            _part("Cap", (0, h + 0.6 * s, 0), "cylinder", (26 * s, 1.2 * s, 20 * s), (0.85, 0.62, 0.4, 1))]


def hay_bale(s, rng):
    return [_part("Bale", (0, 1.2 * s, 0), "cylinder", (2.4 * s, 2.2 * s, 2.4 * s), (0.9, 0.75, 0.35, 1),
                  rotation=(0, 0, 90))]


def cloud(s, rng):
    white = (0.97, 0.97, 1, 1)
    return [_part("Puff0", (0, 0, 0), "sphere", (22 * s, 10 * s, 16 * s), white),
            _part("Puff1", (10 * s, 2 * s, 2 * s), "sphere", (16 * s, 9 * s, 12 * s), white),
            _part("Puff2", (-9 * s, 1 * s, -2 * s), "sphere", (14 * s, 8 * s, 12 * s), white)]


def balloon(s, rng):
    col = rng.choice([(0.95, 0.25, 0.2, 1), (0.2, 0.5, 0.95, 1), (0.95, 0.8, 0.2, 1), (0.6, 0.3, 0.8, 1)])
    return [_part("Envelope", (0, 9 * s, 0), "sphere", (10 * s, 12 * s, 10 * s), col),
            _part("Band", (0, 8 * s, 0), "cylinder", (10.2 * s, 1.2 * s, 10.2 * s), (0.97, 0.97, 0.95, 1)),
            _part("Basket", (0, 1 * s, 0), "box", (2 * s, 1.6 * s, 2 * s), (0.5, 0.33, 0.18, 1))]


def tower(s, rng, lit=(1, 0.85, 0.45, 1)):
    body = rng.choice([(0.25, 0.27, 0.33, 1), (0.35, 0.32, 0.4, 1), (0.2, 0.24, 0.3, 1)])
    h = (40 + 60 * rng.random()) * s
    w = (12 + 8 * rng.random()) * s
    return [_part("Block", (0, h / 2, 0), "box", (w, h, w), body),
            _part("Lights", (0, h * 0.55, 0), "box", (w + 0.2, h * 0.7, w * 0.3 + 0.2), lit, unlit=True),
            _part("Roof", (0, h + 1, 0), "box", (w * 0.5, 2, w * 0.5), (0.9, 0.2, 0.2, 1), unlit=True)]


def hill(s, rng, col=(0.3, 0.5, 0.28, 1)):
    return [_part("Hill", (0, 0, 0), "sphere", (90 * s, 50 * s, 70 * s), col)]


def snow_peak(s, rng):
    return [_part("Rock", (0, 0, 0), "sphere", (160 * s, 220 * s, 150 * s), (0.45, 0.45, 0.5, 1)),
            _part("Snow", (0, 82 * s, 0), "sphere", (74 * s, 64 * s, 70 * s), (0.97, 0.98, 1, 1))]


def lava_rock(s, rng):
    return [_part("Rock", (0, 2 * s, 0), "sphere", (10 * s, 6 * s, 8 * s), (0.16, 0.13, 0.13, 1)),
            _part("Glow", (0, 0.2 * s, 0), "cylinder", (14 * s, 0.3 * s, 12 * s), (1, 0.4, 0.05, 1), unlit=True)]


def city_light(s, rng):
    col = rng.choice([(1, 0.85, 0.45, 1), (0.6, 0.8, 1, 1), (1, 0.6, 0.3, 1)])
    h = (8 + 20 * rng.random()) * s
    return [_part("Block", (0, h / 2, 0), "box", (10 * s, h, 10 * s), (0.12, 0.13, 0.2, 1)),
            _part("Windows", (0, h / 2, 0), "box", (10.3 * s, h * 0.8, 3 * s), col, unlit=True)]


def boat(s, rng):
    return [_part("Hull", (0, 0.8 * s, 0), "box", (3 * s, 1.6 * s, 9 * s), (0.95, 0.95, 0.95, 1)),
            _part("Mast", (0, 6 * s, 0), "cylinder", (0.3 * s, 9 * s, 0.3 * s), (0.5, 0.35, 0.2, 1)),
            _part("Sail", (0, 6 * s, -1.5 * s), "box", (0.1 * s, 7 * s, 3.6 * s),
                  rng.choice([(0.95, 0.3, 0.2, 1), (1, 1, 1, 1), (0.2, 0.5, 0.9, 1)]))]


def island(s, rng):
    return [_part("Sand", (0, 0, 0), "sphere", (50 * s, 8 * s, 40 * s), (0.92, 0.84, 0.6, 1)),
            _part("Palm", (4 * s, 7 * s, 0), "cylinder", (0.8 * s, 10 * s, 0.8 * s), (0.5, 0.36, 0.2, 1)),
            _part("Fronds", (4 * s, 12.5 * s, 0), "sphere", (8 * s, 2.5 * s, 8 * s), (0.2, 0.6, 0.25, 1))]


# --- Landmarks: one or two big, recognisable things per level. -----------------------------------

def windmill(s, rng):
    kids = [_part("Tower", (0, 12, 0), "cylinder", (6, 24, 6), (0.93, 0.9, 0.84, 1)),
            _part("Cap", (0, 25, 0), "sphere", (7, 5, 7), (0.7, 0.2, 0.15, 1))]
    for i in range(4):
        kids.append(_part("Blade%d" % i, (0, 24, -3.6), "box", (1.6, 22, 0.3), (0.95, 0.95, 0.95, 1),
                          rotation=(0, 0, 45 + 90 * i)))
    return kids


def barn(s, rng):
    red = (0.7, 0.15, 0.12, 1)
    return [_part("Shed", (0, 6, 0), "box", (18, 12, 26), red),
            _part("Roof", (0, 14, 0), "box", (13.5, 13.5, 26.4), (0.3, 0.3, 0.32, 1), rotation=(0, 0, 45)),
            _part("Silo", (16, 12, 0), "cylinder", (8, 24, 8), (0.8, 0.8, 0.82, 1)),
            _part("SiloTop", (16, 24, 0), "sphere", (8, 6, 8), (0.6, 0.6, 0.64, 1))]


def lighthouse(s, rng):
    kids = [_part("Rock", (0, 0, 0), "sphere", (40, 14, 40), (0.45, 0.42, 0.4, 1))]
    for i in range(5):
        kids.append(_part("Ring%d" % i, (0, 8 + 9 * i, 0), "cylinder", (9 - 0.6 * i, 9, 9 - 0.6 * i),
                          (0.95, 0.95, 0.95, 1) if i % 2 == 0 else (0.85, 0.12, 0.1, 1)))
    kids.append(_part("Lamp", (0, 56, 0), "sphere", (6, 6, 6), (1, 0.92, 0.5, 1), unlit=True))
    return kids


def arch_rock(s, rng):
    col = (0.74, 0.42, 0.24, 1)
    return [_part("LegL", (-30, 30, 0), "box", (16, 60, 18), col),
            _part("LegR", (30, 30, 0), "box", (16, 60, 18), col),
            _part("Span", (0, 66, 0), "box", (80, 14, 18), col)]


def grain_silos(s, rng):
    kids = []
    for i in range(3):
        kids.append(_part("Silo%d" % i, (i * 11, 16, 0), "cylinder", (10, 32, 10), (0.75, 0.77, 0.8, 1)))
        kids.append(_part("Dome%d" % i, (i * 11, 32, 0), "sphere", (10, 6, 10), (0.55, 0.58, 0.62, 1)))
    return kids


def spire(s, rng):
    return [_part("Base", (0, 60, 0), "box", (30, 120, 30), (0.3, 0.34, 0.42, 1)),
            _part("Lights", (0, 60, 0), "box", (30.4, 110, 10), (0.55, 0.8, 1, 1), unlit=True),
            _part("Top", (0, 135, 0), "cylinder", (14, 30, 14), (0.4, 0.44, 0.52, 1)),
            _part("Needle", (0, 170, 0), "cylinder", (1.5, 40, 1.5), (0.9, 0.9, 0.9, 1)),
            _part("Beacon", (0, 191, 0), "sphere", (4, 4, 4), (1, 0.2, 0.2, 1), unlit=True)]


def sky_castle(s, rng):
    white = (0.97, 0.97, 1, 1)
    kids = [_part("Cloudbank", (0, 0, 0), "sphere", (120, 30, 90), white)]
    for i, (x, h) in enumerate(((-20, 40), (0, 60), (22, 46))):
        kids.append(_part("Tower%d" % i, (x, h / 2 + 8, 0), "cylinder", (12, h, 12), (0.85, 0.8, 0.95, 1)))
        kids.append(_part("Spire%d" % i, (x, h + 14, 0), "sphere", (12, 16, 12), (0.45, 0.3, 0.8, 1)))
    return kids


def moon(s, rng):
    return [_part("Moon", (0, 0, 0), "sphere", (90, 90, 90), (0.98, 0.96, 0.85, 1), unlit=True)]


def volcano(s, rng):
    return [_part("Cone", (0, 0, 0), "sphere", (320, 260, 320), (0.2, 0.15, 0.14, 1)),
            _part("Crater", (0, 129, 0), "cylinder", (70, 10, 70), (1, 0.45, 0.05, 1), unlit=True),
            _part("Plume", (0, 200, 0), "sphere", (50, 60, 50), (0.35, 0.3, 0.3, 1))]


# sky top, horizon, below-horizon, fog, fog density, ambient colour and intensity; ground colour
# and texture; the props and how many, their scale, height above the ground (0: on it); the
# landmarks with their place ahead of the start (along, to the right) beyond the track.
THEMES = {
    "meadow": dict(sky=((0.2, 0.5, 0.92, 1), (0.75, 0.88, 0.98, 1), (0.4, 0.55, 0.35, 1), (0.8, 0.9, 0.98, 1),
                        0.0022, (0.58, 0.64, 0.72, 1), 1.0),
                   ground=((1, 1, 1, 1), "grass"), props=[(tree, 26, 1.6, 0), (hill, 8, 1.0, 0)],
                   landmarks=[(windmill, 1.0, 120, -90), (barn, 1.0, 40, 130)]),
    "canyon": dict(sky=((0.3, 0.55, 0.85, 1), (0.98, 0.8, 0.6, 1), (0.8, 0.6, 0.4, 1), (0.96, 0.82, 0.66, 1),
                        0.0018, (0.75, 0.62, 0.5, 1), 1.05),
                   ground=((0.93, 0.76, 0.52, 1), None), props=[(mesa, 12, 1.0, 0), (cactus, 20, 1.0, 0)],
                   landmarks=[(arch_rock, 1.0, 160, 0)]),
    "coast": dict(sky=((0.15, 0.45, 0.85, 1), (0.7, 0.9, 1, 1), (0.2, 0.45, 0.6, 1), (0.75, 0.9, 1, 1),
                       0.0018, (0.55, 0.65, 0.8, 1), 1.0),
                  ground=((0.16, 0.45, 0.72, 1), None), props=[(boat, 14, 1.6, 0), (island, 7, 1.0, 0)],
                  landmarks=[(lighthouse, 1.0, 80, 160)]),
    "autumn": dict(sky=((0.25, 0.45, 0.85, 1), (0.85, 0.85, 0.8, 1), (0.55, 0.4, 0.25, 1), (0.8, 0.78, 0.74, 1),
                        0.0014, (0.7, 0.6, 0.5, 1), 1.0),
                   ground=((0.7, 0.42, 0.18, 1), None), props=[(autumn_tree, 24, 1.6, 0), (hay_bale, 16, 1.5, 0)],
                   landmarks=[(grain_silos, 1.0, 100, -120)]),
    "dusk_city": dict(sky=((0.18, 0.14, 0.4, 1), (0.98, 0.55, 0.35, 1), (0.3, 0.22, 0.3, 1), (0.85, 0.55, 0.5, 1),
                           0.0032, (0.62, 0.5, 0.6, 1), 0.85),
                      ground=((0.42, 0.42, 0.46, 1), None), props=[(tower, 22, 1.0, 0)],
                      landmarks=[(spire, 1.0, 150, 40)]),
    "clouds": dict(sky=((0.35, 0.62, 1, 1), (0.88, 0.95, 1, 1), (0.95, 0.97, 1, 1), (0.92, 0.96, 1, 1),
                        0.0016, (0.7, 0.75, 0.85, 1), 1.1),
                   ground=((0.97, 0.97, 1, 1), None), props=[(cloud, 20, 1.3, 20), (balloon, 10, 1.4, 55)],
                   landmarks=[(sky_castle, 1.0, 150, 60)]),
    "alpine": dict(sky=((0.12, 0.4, 0.85, 1), (0.82, 0.9, 0.98, 1), (0.5, 0.55, 0.6, 1), (0.86, 0.92, 0.98, 1),
                        0.0017, (0.6, 0.66, 0.78, 1), 1.05),
                   ground=((0.85, 1.0, 0.85, 1), "grass"), props=[(cypress, 30, 1.5, 0)],
                   landmarks=[(snow_peak, 1.0, 260, -180), (snow_peak, 0.8, 200, 220)]),
    "night": dict(sky=((0.02, 0.03, 0.12, 1), (0.12, 0.16, 0.35, 1), (0.05, 0.06, 0.1, 1), (0.1, 0.13, 0.28, 1),
                       0.0026, (0.45, 0.5, 0.75, 1), 0.9),
                  ground=((0.2, 0.25, 0.35, 1), None), props=[(city_light, 30, 1.0, 0)],
                  landmarks=[(moon, 1.0, 420, 160)]),
    "volcano": dict(sky=((0.3, 0.1, 0.08, 1), (0.9, 0.45, 0.2, 1), (0.25, 0.1, 0.08, 1), (0.6, 0.32, 0.22, 1),
                         0.0034, (0.75, 0.5, 0.45, 1), 0.95),
                    ground=((0.24, 0.2, 0.2, 1), None), props=[(lava_rock, 24, 1.4, 0)],
                    landmarks=[(volcano, 1.0, 330, 60)]),
}


def _clear(x, z, radius, points):
    limit = (CLEARANCE + radius) ** 2
    return all((x - px) ** 2 + (z - pz) ** 2 > limit for px, pz in points)


def dress(objects, theme, points, ground_top, seed):
    """Sets the sky and ground of a level's objects for `theme` and appends its scenery, kept
    clear of the waypoints (x, z) `points`; the props stand on `ground_top`."""
    t = THEMES[theme]
    top, horizon, below, fog, density, ambient, intensity = t["sky"]
    for o in objects:
        if o.get("name") == "Environment":
            o["components"] = [{"type": "Environment", "skyTopColor": list(top), "skyHorizonColor": list(horizon),
                                "groundColor": list(below), "fogColor": list(fog), "fogDensity": density,
                                "ambientColor": list(ambient), "ambientIntensity": intensity}]
        elif o.get("name") == "Ground":
            r = o["components"][0]
            color, texture = t["ground"]
            r["color"] = list(color)
            if texture is None:
                r.pop("texture", None)
                r.pop("textureTiling", None)
    rng = random.Random(seed)
    xs, zs = [p[0] for p in points], [p[1] for p in points]
    x0, x1, z0, z1 = min(xs) - 260, max(xs) + 260, min(zs) - 260, max(zs) + 260
    kids = []
    for make, count, scale, lift in t["props"]:
        placed, tries = 0, 0
        while placed < count and tries < count * 40:
            tries += 1
            s = scale * (0.7 + 0.6 * rng.random())
            x, z = x0 + (x1 - x0) * rng.random(), z0 + (z1 - z0) * rng.random()
            if not _clear(x, z, 12 * s, points):
                continue
            y = ground_top + (lift * (0.6 + 0.8 * rng.random()) if lift else 0)
            kids.append(_prop("%s%02d" % (make.__name__.title().replace("_", ""), placed), x, y, z,
                              make(s, rng), yaw=rng.random() * 360))
            placed += 1
    sx, sz = points[0]
    for i, (make, scale, along, right) in enumerate(t["landmarks"]):
        # Ahead of the start, beyond the far edge of the track, so that the chase view meets it.
        x = sx + right * (1 + (max(xs) - min(xs)) / 400)
        z = max(zs) + along
        kids.append(_prop("Landmark%d" % i, x, ground_top, z, make(scale, rng), yaw=180))
    objects.append({"name": "Scenery", "components": [], "children": kids})
    return objects
