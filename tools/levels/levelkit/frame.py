"""The objects every level carries: light, sky, camera, ground, the bus group, sounds, the HUD and
the autopilot's path."""
import copy


def sky(camera=(0, 6, -14)):
    """Fog, the sun and the chase camera placed at `camera`."""
    return [{"name": "Environment", "components": [{"type": "Environment", "fogDensity": 0.0025}]},
            {"name": "Sun", "position": [0, 60, 0], "rotation": [40, -35, 0],
             "components": [{"type": "Light", "intensity": 1.1, "castShadows": True}]},
            {"name": "Main Camera", "position": list(camera),
             "components": [{"type": "Camera", "fieldOfView": 60, "farClip": 2500},
                            {"type": "FollowCamera", "distance": 12, "height": 4.5}]}]


def ground(position, size, tiling, color=(1, 1, 1, 1)):
    """A grass slab `size` square and 2 thick whose top is 1 above `position`."""
    r = {"type": "MeshRenderer", "primitive": "box", "size": [size, 2, size]}
    if color:
        r["color"] = list(color)
    r.update({"texture": "grass", "textureTiling": [tiling, tiling], "castShadows": False})
    return {"name": "Ground", "position": list(position),
            "components": [r, {"type": "BoxCollider", "size": [size, 2, size]}]}


def cars(position, rotation=None, prefix="buses/bus", overrides=None):
    """The bus group: the five buses at one pose, hidden until the chosen one is shown."""
    kids = []
    for n in range(1, 6):
        b = {"prefab": prefix + str(n), "name": "Bus%d" % n, "shown": False, "position": list(position)}
        if rotation is not None:
            b["rotation"] = list(rotation)
        if overrides:
            b["overrides"] = copy.deepcopy(overrides)
        kids.append(b)
    return {"name": "Cars", "tag": "Cars", "components": [{"type": "VehicleManager"}], "children": kids}


def buses(start, yaw=0, prefix="buses/bus"):
    """The bus group on flat ground at (x, z) = `start`."""
    return cars([start[0], 1.7, start[1]], [0, yaw, 0], prefix)


NITRO = {"": {"VehicleNitro": {"nitrobar": "/HUD/HUDCanvas/NitroBar/Fill:Image"}}}


def sounds(extra=(), volume=None):
    """The engine loop and the level's one-shot sounds; `volume` is written on the one-shots
    when given."""
    def one_shot(name, clip):
        c = {"type": "AudioSource", "clip": clip}
        if volume is not None:
            c["volume"] = volume
        return {"name": name, "components": [c]}

    kids = [{"name": "GPSound", "components": [{"type": "AudioSource", "clip": "engine", "volume": 0.6,
                                                "loop": True, "playOnStart": True}]},
            one_shot("LevelCompleteSound", "level_complete"),
            one_shot("LevelFailsound", "level_fail"),
            one_shot("buttonclick", "click")]
    return {"name": "Sounds", "components": [], "children": kids + list(extra)}


def music():
    return {"name": "DanceMusic", "components": [{"type": "AudioSource", "clip": "dance_music",
                                                 "loop": True, "enabled": False}]}


def binding(obj, call):
    return {"Button": {"onClick": [{"object": obj, "call": call}]}}


def level_hud(title, line, extra_overrides=None, level_time=None):
    o = {}
    if level_time is not None:
        o["Controller"] = {"GameplayScript": {"LevelTime": level_time}}
    o["HUDCanvas/ObjectiveDialog/Title"] = {"Text": {"text": title}}
    o["HUDCanvas/ObjectiveDialog/Line"] = {"Text": {"text": line}}
    o.update(extra_overrides or {})
    return {"prefab": "hud/level_hud", "name": "HUD", "overrides": o}


def time_lord():
    """The rewind recorder; `rewind_button` shows the HUD's button bound to it."""
    return {"name": "TimeLord", "components": [{"type": "TimeLord"}]}


def rewind_button():
    return {"HUDCanvas/RewindButton": {
        "shown": True, "Button": {"onClick": [{"object": "/TimeLord", "call": "TimeLord.startReverse"}]}}}


def waypoints(name, points, components=True):
    """Waypoints ((x, y, z), speed) for the autopilot, in order."""
    o = {"name": name}
    if components:
        o["components"] = []
    o["children"] = [{"name": "WP%02d" % i, "position": list(p), "components": [{"type": "Waypoint", "targetSpeed": s}]}
                     for i, (p, s) in enumerate(points)]
    return o


def path(name, points):
    """Waypoints (x, z, speed) on flat ground."""
    return waypoints(name, [([x, 0, z], s) for x, z, s in points])
