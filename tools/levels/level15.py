#!/usr/bin/env python3
"""Writes assets/scenes/Level15.json: the finale. A time trial on an elevated course that puts
together what the earlier levels taught: fast straights, a climb and a hairpin, a descent, a
jump over a gap, a boost pad, five gates (+15 s each) and diamonds all the way, ending on the
stunt finish platform.

    python3 tools/levels/level15.py     # from the repository root
"""
from levelkit.geometry import r4
from levelkit.stunt import ramp
from levelkit.trial import Trail, arrow_strips, boost_pads, diamonds, frame, fuel_cans, gates, pillars, track
from levelkit.writer import write_scene

CLOCK_SECONDS = 34
FAST = 20.0
JUMP_SPEED = 19.0  # over the gap, as in Level2; slower falls short
GAP = 8.0


def build_track():
    t = Trail(0.0, -14.0, 0.0)
    t.straight(90, FAST)
    t.bend(90, 12.0, 35.0)
    t.straight(30, 15)
    t.hill(100, 8, 13.0)
    t.straight(40, 11)
    t.bend(-180, 7.0, 22.0)
    t.straight(40, 12)
    t.hill(100, -8, 13.0)
    t.straight(20, 13)
    t.bend(90, 11.0, 30.0)
    t.straight(30, 16)
    t.straight(60, JUMP_SPEED, piece=30.0)
    t.warnings.append((t.along - 12, t.x, t.y, t.z, t.heading))
    takeoff = t.along - 12
    t.gap(GAP, JUMP_SPEED)
    t.straight(100, 12)
    t.bend(-90, 11.0, 30.0)
    t.straight(220, FAST)
    t.bend(90, 12.0, 40.0)
    t.straight(60, 12)
    return t, takeoff


def scene():
    t, takeoff = build_track()
    finish = t.end_on_finish()
    total = t.along
    x, y, z, h = t.at(takeoff)
    jump = ramp("TakeOff", x, z, h, 12, 0, 0, 2.0)
    jump["position"][1] = r4(y)
    objects = frame(t, "Level 15", "The final run: beat the clock, jump the gap and land on the finish.",
                    CLOCK_SECONDS)
    track_group = track(t)
    track_group["children"].append(jump)
    objects[3:3] = [
        track_group,
        pillars(t),
        finish,
        arrow_strips(t),
        gates(t, [150, 330, 560, 700, total - 120]),
        diamonds(t, [50, 80, 200, 230, 260, 420, 450, 600, 760, 800, 860, 900, total - 60]),
        fuel_cans(t, [620]),
        boost_pads(t, [total - 330]),
    ]
    return {"scene": "Level15", "objects": objects}


if __name__ == "__main__":
    write_scene(scene(), compact=True)
