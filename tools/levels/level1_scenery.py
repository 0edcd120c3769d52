#!/usr/bin/env python3
"""Dresses assets/scenes/Level1.json, whose road was laid by hand, with its scenery: the meadow
theme's sky, ground and props, kept clear of the autopilot's path. Rerunning it replaces the
scenery it wrote before and leaves the rest of the scene as it is.

    python3 tools/levels/level1_scenery.py
"""
from levelkit.scenery import dress
from levelkit.writer import read_json, write_scene


def scene():
    s = read_json("assets/scenes/Level1.json")
    s["objects"] = [o for o in s["objects"] if o.get("name") != "Scenery"]
    path = next(o for o in s["objects"] if o.get("name") == "AutopilotPath")
    points = [(w["position"][0], w["position"][2]) for w in path["children"]]
    ground = next(o for o in s["objects"] if o.get("name") == "Ground")
    dress(s["objects"], "meadow", points, ground["position"][1] + 1, seed="Level1")
    return s


if __name__ == "__main__":
    write_scene(scene(), compact=True)
