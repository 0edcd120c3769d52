"""Pickups, gates, boost pads and the pickup sensor that rides on the bus."""
from .geometry import r4
from .shapes import prefab

PICKUP_HEIGHT = 1.5  # the middle of a bus's side


def pickup(kind, name, x, z, heading=0.0, y=0.0):
    return prefab("pickups/" + kind, name, x, z, heading, y=y + PICKUP_HEIGHT)


def gate_group(placements):
    """The gate group from (x, y, z, heading) in driving order, the first lit."""
    kids = []
    for i, (x, y, z, heading) in enumerate(placements):
        g = prefab("track/gate", "Gate%d" % (i + 1), x, z, heading, y=y)
        if i:
            g["shown"] = False
        kids.append(g)
    return {"name": "checkpoints", "children": kids}


def diamonds(placements):
    """Blue and green diamonds by turns at (x, y, z, heading), y on the road."""
    kids = []
    for i, (x, y, z, h) in enumerate(placements):
        kind = "diamond_blue" if i % 2 == 0 else "diamond_green"
        kids.append(pickup(kind, "Diamond%02d" % (i + 1), x, z, h, y=y))
    return {"name": "Diamonds", "children": kids}


def numbered(group, path, stem, placements):
    """A group of one prefab at (x, y, z, heading), named stem1, stem2..."""
    return {"name": group, "children": [prefab(path, "%s%d" % (stem, i + 1), x, z, h, y=y)
                                         for i, (x, y, z, h) in enumerate(placements)]}


def fall_volume(x0, z0, x1, z1, top=-8.0, margin=60.0):
    """One trigger box under the whole track and well beyond its edges."""
    sx, sz = x1 - x0 + 2 * margin, z1 - z0 + 2 * margin
    o = prefab("track/fall_volume", "FallVolume", (x0 + x1) / 2, (z0 + z1) / 2, y=top - 6)
    o["overrides"] = {"": {"BoxCollider": {"size": [r4(sx), 12, r4(sz)]}}}
    return o


def _sensor(effects, blue, green, extra=()):
    ref = lambda n: "/PlayerSensor/%s:ParticleSystem" % n
    return {"name": "PlayerSensor", "tag": "Player", "components": [
        {"type": "BoxCollider", "enabled": False, "size": [2.4, 2.3, 11.2], "center": [0, 0.5, 0]},
        {"type": "AudioSource"},
        {"type": "GetPoints", "fuelimage": "/HUD/HUDCanvas/FuelBar/Fill:Image",
         "goodparticle": ref("GiftFx"), "perfectparticle": ref("FuelFx"), "coinparticle": ref("CoinFx"),
         "congrates": ref("CongratsFx"), "bluediamond": ref(blue),
         "greendiamond": ref(green), "yellowstars": ref("StarFx"), "loseparticle": ref("LoseFx")}],
        "children": list(effects) + list(extra)}


def _effect(name, color, burst=30, size=0.35, speed=5.0, gravity=3.0):
    return {"name": name, "shown": False,
            "components": [{"type": "ParticleSystem", "color": list(color), "endColor": list(color[:3]) + [0],
                            "burst": burst, "rate": 0, "duration": 0.5, "lifetime": 1.0, "speed": speed,
                            "spread": 70, "size": size, "gravity": gravity}]}


def player_sensor():
    """The pickup handler: it joins the bus being driven at start, as a collider tagged "Player"
    (the finish looks for it) carrying the pickup sounds and the effects."""
    fx = [_effect("CoinFx", (1, 0.85, 0.2, 1)), _effect("StarFx", (1, 1, 0.4, 1)),
          _effect("BlueDiamondFx", (0.3, 0.6, 1, 1)), _effect("GreenDiamondFx", (0.3, 1, 0.5, 1)),
          _effect("GiftFx", (1, 0.3, 0.3, 1), burst=50), _effect("FuelFx", (1, 0.6, 0.1, 1), burst=50),
          _effect("CongratsFx", (1, 0.9, 0.3, 1), burst=200, size=0.5, speed=9),
          _effect("LoseFx", (0.4, 0.4, 0.45, 1), burst=120, size=0.8, speed=3, gravity=-1)]
    return _sensor(fx, "BlueDiamondFx", "GreenDiamondFx")


def clock_sensor(seconds):
    """The time trials' pickup handler, with the clock floating above the bus."""
    def effect(name):
        return {"name": name, "shown": False,
                "components": [{"type": "ParticleSystem", "burst": 24, "rate": 0, "lifetime": 1.0,
                                "speed": 5, "spread": 80, "size": 0.35}]}

    fx = ["GiftFx", "FuelFx", "CoinFx", "CongratsFx", "BlueFx", "GreenFx", "StarFx", "LoseFx"]
    clock = {"name": "Clock", "position": [0, 5.2, 0],
             "components": [{"type": "Text3D", "text": "%d : %02d" % (seconds // 60, seconds % 60), "size": 1.6,
                             "color": [1, 0.85, 0.2, 1]},
                            {"type": "TimeTrialScript", "leveltime": seconds}]}
    return _sensor([effect(n) for n in fx], "BlueFx", "GreenFx", [clock])
