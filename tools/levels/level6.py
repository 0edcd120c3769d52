#!/usr/bin/env python3
"""Writes assets/scenes/Level6.json: an elevated zigzag high over the fields. Tight alternating
bends joined by short legs, two long legs with a boost pad each (room to slow after), and a fuel
budget that runs dry before the finish unless the bus takes the can on the middle leg.

    python3 tools/levels/level6.py      # from the repository root
"""
from levelkit.shapes import prefab
from levelkit.stunt import Drops, Road, arrow_strip, pillars, stunt_scene
from levelkit.writer import write_scene

START_FUEL = 0.5  # 50 s of the ~80 s drive: the can comes at about 39 s
RADIUS = 30.0      # tighter than Level2's 40
BEND_SPEED = 9
DECK_DEPTH = 60.0  # the fields lie this far below


def build():
    road = Road(0.0, -12.0, 0.0)
    road.start, road.start_heading = (0.0, 0.0, 0.0), 0.0
    items, pads, strips, gate_at = [], [], [], []

    drops = Drops(road, items)
    drop, coins = drops.drop, drops.coins

    def bend(degrees):
        x, z = road.at(-10)
        strips.append(arrow_strip("Arrows%d" % (len(strips) + 1), x, z, road.heading))
        road.arc(RADIUS, degrees, BEND_SPEED)

    def pad(name, ahead):
        x, z = road.at(ahead)
        pads.append(prefab("track/boost_pad", name, x, z, road.heading))

    # The start straight, then the first swing right.
    for i in range(3):
        drop("coin", "Coin%02d" % (i + 1), 20 + 8 * i)
    road.straight(46.8, 13)
    bend(45)
    # Short legs between alternating bends: the zig and the zag.
    drop("star", "Star1", 10)
    road.straight(31.2, 12)
    bend(-90)
    coins("Coin", 4, 3, side=2.5)
    gate_at.append(road.at(6) + (road.heading,))
    road.straight(31.2, 12)
    bend(90)
    # The first long leg with its pad: a boost, then room to slow before the next bend.
    pad("BoostPad1", 8)
    road.straight(171.6, 14)
    bend(-90)
    drop("fuel_can", "FuelCan1", 14)
    road.straight(31.2, 12)
    bend(90)
    drop("gift", "Gift1", 8)
    gate_at.append(road.at(18) + (road.heading,))
    road.straight(31.2, 12)
    bend(-90)
    # The second long leg with its pad.
    pad("BoostPad2", 8)
    coins("Coin", 7, 4, side=-2.5, every=10)
    road.straight(171.6, 14)
    bend(90)
    drop("star", "Star2", 10)
    road.straight(31.2, 12)
    bend(-45)
    gate_at.append(road.at(10) + (road.heading,))
    coins("Coin", 11, 3, side=2.5)
    road.straight(62.4, 12)
    finish = road.finish()

    track = road.pieces + strips
    scene = stunt_scene(
        "Level6", road, "Level 6", "Keep to the zigzag and grab the fuel can on the way.",
        START_FUEL, track, items, gate_at, finish, pads=pads, ground_y=-DECK_DEPTH, theme="autumn",
        extra=[pillars(road.pieces, every=5, depth=DECK_DEPTH)])
    return scene


if __name__ == "__main__":
    write_scene(build(), compact=True)
