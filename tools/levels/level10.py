#!/usr/bin/env python3
"""Writes assets/scenes/Level10.json: three big jumps over open sky, each with a short run-up out
of a bend. On its own the bus comes off the take-off far too slow for the gap; the boost pad on
the run-up carries it across. Gates between the jumps, the rewind recorder, the finish platform.

    python3 tools/levels/level10.py     # from the repository root
"""
from levelkit.shapes import prefab
from levelkit.stunt import ROAD_WIDTH, Drops, Road, arrow_strip, pillars, ramp, stunt_scene
from levelkit.writer import write_scene

START_FUEL = 1.0
RAMP_UP, RAMP_HEIGHT = 12.0, 1.6
FLY_SPEED = 45      # the driver keeps its foot down from the pad to the landing
BEND_SPEED = 10
LANDING_WIDTH = 22.0
# (run-up from the pad to the lip, gap) per jump: unboosted the bus comes off at about 20 u/s
# and clears some 15 m; boosted at about 35 u/s it flies some 40 m
JUMPS = [(40.0, 24.0), (45.0, 28.0), (50.0, 32.0)]


def build():
    road = Road(0.0, -12.0, 0.0)
    road.start, road.start_heading = (0.0, 0.0, 0.0), 0.0
    items, pads, strips, ramps, gate_at = [], [], [], [], []

    drop = Drops(road, items).drop

    def strip(ahead=-10.0):
        x, z = road.at(ahead)
        strips.append(arrow_strip("Arrows%d" % (len(strips) + 1), x, z, road.heading))

    def bend(degrees, radius=40.0):
        strip()
        road.arc(radius, degrees, BEND_SPEED)

    def jump(n, runup, gap):
        # Out of the bend the bus lines up first; from the pad on, full throttle to the lip.
        road.straight(31.2, 12)
        x, z = road.at(6)
        pads.append(prefab("track/boost_pad", "BoostPad%d" % n, x, z, road.heading))
        road.straight(runup - RAMP_UP, FLY_SPEED, step=12)
        strip(-8)
        x, z = road.at(0)
        ramps.append(ramp("TakeOff%d" % n, x, z, road.heading, RAMP_UP, 0, 0, RAMP_HEIGHT))
        road.straight(RAMP_UP, FLY_SPEED)
        road.waypoint(FLY_SPEED)
        road.gap(gap)
        # Touch down on a wide deck with room to slow: the bus comes in well above bend speed.
        road.width = LANDING_WIDTH
        drop("gift", "Gift%d" % n, 85)
        road.straight(45, FLY_SPEED, step=15)
        road.straight(45, 30, step=15)
        road.straight(45, 20, step=15)
        road.width = ROAD_WIDTH
        road.straight(30, 14, step=15)

    road.straight(31.2, 13)
    drop("star", "Star1", 0)
    road.straight(31.2, 12)
    bend(90)
    jump(1, *JUMPS[0])
    gate_at.append(road.at(-10) + (road.heading,))
    bend(-90)
    road.straight(15.6, 12)
    bend(-90)
    jump(2, *JUMPS[1])
    gate_at.append(road.at(-10) + (road.heading,))
    bend(90)
    road.straight(15.6, 12)
    bend(90)
    jump(3, *JUMPS[2])
    gate_at.append(road.at(-10) + (road.heading,))
    road.straight(46.8, 12)
    finish = road.finish()

    return stunt_scene(
        "Level10", road, "Level 10", "Hit the boost pads: only a boosted bus clears the gaps.",
        START_FUEL, road.pieces + ramps + strips, items, gate_at, finish, pads=pads, rewind=True, theme="clouds",
        extra=[pillars(road.pieces, every=6, depth=40.0)])


if __name__ == "__main__":
    write_scene(build(), compact=True)
