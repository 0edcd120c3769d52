#!/usr/bin/env python3
"""Writes assets/scenes/Level14.json: the sky bridge. A long narrow deck high over the fields
with gentle S-bends, every pickup kind on it (coins, stars, both diamonds, gifts and fuel cans
that become respawn points), a bump ramp, a gap to jump on a wider stretch, boost pads, four
gates, the rewind recorder and the stunt finish. The fuel budget needs a can on the way.

    python3 tools/levels/level14.py     # from the repository root
"""
from levelkit.pickups import pickup
from levelkit.shapes import prefab
from levelkit.stunt import ROAD_WIDTH, Road, arrow_strip, pillars, ramp, stunt_scene
from levelkit.writer import write_scene

START_FUEL = 0.55   # 55 s: the first can is due well before, the second keeps the rest safe
BRIDGE_WIDTH = 10.0  # the sky bridge; the stretches around the jump are the usual 14
DECK_DEPTH = 80.0
JUMP_SPEED = 19
GAP = 10


def build():
    road = Road(0.0, -12.0, 0.0)
    road.start, road.start_heading = (0.0, 0.0, 0.0), 0.0
    items, pads, strips, ramps, gate_at = [], [], [], [], []
    count = {}

    def drop(kind, ahead, side=0.0):
        count[kind] = count.get(kind, 0) + 1
        x, z = road.at(ahead, side)
        name = "".join(w.capitalize() for w in kind.split("_")) + str(count[kind])
        items.append(pickup(kind, name, x, z, road.heading))

    def row(kind, first, n, every=8.0, side=0.0):
        for i in range(n):
            drop(kind, first + i * every, side)

    def strip(ahead=-10.0):
        x, z = road.at(ahead)
        strips.append(arrow_strip("Arrows%d" % (len(strips) + 1), x, z, road.heading))

    def bend(degrees, radius, speed):
        strip()
        road.arc(radius, degrees, speed)

    def gate(ahead):
        gate_at.append(road.at(ahead) + (road.heading,))

    # 1. The approach, 14 wide: coins, a star, a bump ramp.
    row("coin", 20, 3)
    drop("star", 48)
    road.straight(62.4, 13)
    strip(-10)
    x, z = road.at(0)
    ramps.append(ramp("Ramp1", x, z, road.heading, 8, 3, 10, 1.2))
    road.straight(31.2, 12)
    # 2. Onto the sky bridge: narrow and long, a gentle S, the first gift and fuel can.
    road.width = BRIDGE_WIDTH
    gate(10)
    row("diamond_blue", 20, 3, every=10)
    drop("gift", 52)
    road.straight(78, 12)
    bend(35, 80, 11)
    row("coin", 10, 4)
    road.straight(46.8, 12)
    bend(-35, 80, 11)
    drop("fuel_can", 14)
    row("star", 30, 2, every=12)
    road.straight(62.4, 12)
    # 3. A wider stretch for the jump: take-off, the gap, a long landing with a boost pad.
    road.width = ROAD_WIDTH
    road.straight(31.2, JUMP_SPEED - 4)
    road.straight(30, JUMP_SPEED, step=15)
    x, z = road.at(-12)
    strips.append(arrow_strip("Arrows%d" % (len(strips) + 1), *road.at(-20), road.heading))
    ramps.append(ramp("TakeOff", x, z, road.heading, 12, 0, 0, 2.0))
    road.waypoint(JUMP_SPEED)
    road.gap(GAP)
    drop("gift", 16)
    gate(26)
    x, z = road.at(40)
    pads.append(prefab("track/boost_pad", "BoostPad1", x, z, road.heading))
    row("coin", 60, 4, every=10)
    road.straight(171.6, 12)
    # 4. Back onto the narrow bridge: the green diamonds, the second can, a long S.
    road.width = BRIDGE_WIDTH
    bend(-40, 70, 10)
    row("diamond_green", 12, 3, every=10)
    gate(50)
    road.straight(62.4, 12)
    bend(40, 70, 10)
    drop("fuel_can", 12)
    drop("gift", 40)
    row("star", 56, 2, every=12)
    road.straight(93.6, 12)
    # 5. The last stretch: a second pad with room to slow, then the finish platform.
    road.width = ROAD_WIDTH
    gate(10)
    x, z = road.at(24)
    pads.append(prefab("track/boost_pad", "BoostPad2", x, z, road.heading))
    row("coin", 40, 3, side=2.0)
    road.straight(156, 12)
    finish = road.finish()

    return stunt_scene(
        "Level14", road, "Level 14", "Cross the sky bridge and take a fuel can on the way.",
        START_FUEL, road.pieces + ramps + strips, items, gate_at, finish, pads=pads, rewind=True,
        ground_y=-DECK_DEPTH, extra=[pillars(road.pieces, every=4, depth=DECK_DEPTH)])


if __name__ == "__main__":
    write_scene(build(), compact=True)
