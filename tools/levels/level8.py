#!/usr/bin/env python3
"""Writes assets/scenes/Level8.json: a time trial round a city loop. The road runs at street
level between blocks of buildings, with right and left corners that are tighter than Level3's
sweeping bends, four gates (+15 s each), diamonds on the straights and one boost pad on the long
avenue; the clock leaves less in hand than Level3's.

    python3 tools/levels/level8.py      # from the repository root
"""
from levelkit.trial import (FINISH_HALF, Trail, arrow_strips, boost_pads, city_blocks, diamonds, frame,
                            fuel_cans, gates, track)
from levelkit.writer import write_scene

CLOCK_SECONDS = 38
STREET = 20.0   # on the straights
CORNER = 10.0   # round a city corner
RADIUS = 22.0
FINISH_Z = -40.0


def build_track():
    t = Trail(0.0, FINISH_Z + FINISH_HALF, 0.0)
    straights = []

    def street(length, speed=STREET):
        straights.append((t.along, length))
        t.straight(length, speed)

    street(150)
    t.bend(90, CORNER, RADIUS)
    street(100)
    t.bend(90, CORNER, RADIUS)
    street(60)
    t.bend(-90, CORNER, RADIUS)
    street(80)
    t.bend(90, CORNER, RADIUS)
    street(220)
    t.bend(90, CORNER, RADIUS)
    street(100)
    t.bend(90, CORNER, RADIUS)
    street(40)
    t.bend(-90, CORNER, RADIUS)
    street(80)
    t.bend(90, CORNER, RADIUS)
    assert abs(t.x) < 1e-6 and abs(t.heading - 360) < 1e-6, (t.x, t.heading)
    street(abs(t.z - (FINISH_Z - FINISH_HALF)), 12.0)
    return t, straights


def scene():
    t, straights = build_track()
    finish = t.end_on_finish()
    finish["position"] = [0, 0, FINISH_Z]
    total = t.along
    objects = frame(t, "Level 8", "Race the clock round the city: every gate gives 15 seconds more.",
                    CLOCK_SECONDS, ground_y=-1.0)
    objects[3:3] = [
        track(t),
        finish,
        city_blocks(t, straights),
        arrow_strips(t),
        gates(t, [240, 470, 830, total - 150]),
        diamonds(t, [60, 95, 130, 330, 365, 560, 600, 640, 680, 720, 900, 935, 1060]),
        fuel_cans(t, [620]),
        boost_pads(t, [540]),
    ]
    return {"scene": "Level8", "objects": objects}


if __name__ == "__main__":
    write_scene(scene(), compact=True)
