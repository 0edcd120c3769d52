#!/usr/bin/env python3
"""Writes assets/scenes/Level12.json: a time trial over hills and hairpins. An elevated mountain
road that climbs, turns back on itself in tight hairpins, drops and climbs again across the
valley, with an S of tight bends before the run down to the finish; four gates (+15 s each),
diamonds on the climbs, a boost pad on the last long straight.

    python3 tools/levels/level12.py     # from the repository root
"""
from levelkit.trial import Trail, arrow_strips, boost_pads, diamonds, frame, fuel_cans, gates, pillars, track
from levelkit.writer import write_scene

CLOCK_SECONDS = 58
HAIRPIN = 7.0    # round a hairpin
HAIRPIN_RADIUS = 20.0
CLIMB = 13.0
FAST = 19.0


def build_track():
    t = Trail(0.0, -14.0, 0.0)
    t.straight(70, FAST)
    t.hill(100, 9, CLIMB)
    t.straight(30, 11)
    t.bend(180, HAIRPIN, HAIRPIN_RADIUS)
    t.straight(30, 12)
    t.hill(110, -9, CLIMB)
    t.straight(40, 15)
    t.bend(-180, HAIRPIN, HAIRPIN_RADIUS)
    t.straight(30, 12)
    t.hill(90, 7, CLIMB)
    t.straight(20, 11)
    t.bend(90, 9.0, 28.0)
    t.bend(-90, 9.0, 28.0)
    t.straight(40, 14)
    t.hill(100, -7, CLIMB)
    t.straight(150, FAST)
    t.bend(-90, 10.0, 30.0)
    t.straight(60, 14)
    return t


def scene():
    t = build_track()
    finish = t.end_on_finish()
    total = t.along
    objects = frame(t, "Level 12", "Hills and hairpins against the clock: every gate gives 15 seconds more.",
                    CLOCK_SECONDS)
    objects[3:3] = [
        track(t),
        pillars(t),
        finish,
        arrow_strips(t),
        gates(t, [160, 390, 640, total - 60]),
        diamonds(t, [95, 120, 145, 300, 330, 510, 540, 700, 730, 760]),
        fuel_cans(t, [560]),
        boost_pads(t, [total - 250]),
    ]
    return {"scene": "Level12", "objects": objects}


if __name__ == "__main__":
    write_scene(scene(), compact=True)
