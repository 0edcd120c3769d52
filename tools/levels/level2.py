#!/usr/bin/env python3
"""Writes assets/scenes/Level2.json: a stunt level with two bump ramps and one gap to jump, gifts
and fuel cans that become respawn points, two boost pads on long straights (a boosted bus needs
room to slow for the next bend), the rewind recorder and a fuel budget that needs the fuel can
halfway.

    python3 tools/levels/level2.py      # from the repository root
"""
from levelkit.frame import cars, ground, level_hud, rewind_button, sky, sounds, time_lord, waypoints
from levelkit.pickups import fall_volume, gate_group, player_sensor
from levelkit.scenery import dress
from levelkit.shapes import group, prefab
from levelkit.stunt import Drops, Road, ramp
from levelkit.writer import write_scene

START_FUEL = 0.4  # 40 s: not enough for the whole road without the can halfway
JUMP_SPEED = 19   # units/s over the gap; slower falls short
GAP = 8


def build():
    road = Road(0.0, -12.0, 0.0)
    items, ramps, pads, gate_at = [], [], [], []

    drops = Drops(road, items)
    drop, coins = drops.drop, drops.coins

    # 1. The start straight: coins, the first gift, a bump ramp.
    road.straight(28, 14)
    coins("Coin", 1, 3)
    road.straight(10, 14)
    drop("gift", "Gift1", 0)
    gate_at.append(road.at(5) + (road.heading,))
    road.straight(14, 12)
    x, z = road.at(0)
    ramps.append(ramp("Ramp1", x, z, road.heading, 8, 3, 10, 1.2))
    road.straight(31.2, 12)
    # 2. A right-hand bend.
    road.arc(40, 90, 10)
    # 3. A straight with the fuel can and the first boost pad.
    coins("Coin", 4, 3, side=-3)
    road.straight(15.6, 13)
    drop("fuel_can", "FuelCan1", 4)
    road.straight(15.6, 13)
    drop("star", "Star1", 8)
    road.straight(15.6, 15)
    # 4. The jump: a take-off ramp at the end of a fast straight, a gap, a long landing.
    road.straight(30, JUMP_SPEED, step=15)
    x, z = road.at(-12)
    ramps.append(ramp("TakeOff", x, z, road.heading, 12, 0, 0, 2.0))
    road.waypoint(JUMP_SPEED)
    road.gap(GAP)
    # A long landing straight: the gift just past the gap, then a boost pad with room to slow.
    drop("gift", "Gift2", 12)
    gate_at.append(road.at(22) + (road.heading,))
    x, z = road.at(35)
    pads.append(prefab("track/boost_pad", "BoostPad1", x, z, road.heading))
    road.straight(125, 12)
    # 5. A left-hand bend, then the second boost pad and ramp.
    road.arc(40, -90, 10)
    coins("Coin", 7, 4)
    road.straight(31.2, 13)
    x, z = road.at(0)
    ramps.append(ramp("Ramp2", x, z, road.heading, 8, 3, 10, 1.2))
    road.straight(31.2, 12)
    drop("fuel_can", "FuelCan2", -6)
    # 6. A last bend, then a long run to the finish with the second boost pad.
    road.arc(45, 60, 10)
    gate_at.append(road.at(10) + (road.heading,))
    x, z = road.at(25)
    pads.append(prefab("track/boost_pad", "BoostPad2", x, z, road.heading))
    coins("Coin", 11, 3, side=3)
    road.straight(140, 12)
    hx, hz = road.at(18)
    finish = road.finish()

    xs = [p[0][0] for p in road.path] + [hx]
    zs = [p[0][2] for p in road.path] + [hz]
    hud = level_hud("Level 2", "Jump the gap and mind the fuel: grab a can on the way.",
                    {"HUDCanvas/FuelBar/Fill": {"Image": {"fillAmount": START_FUEL}}}, level_time=300)
    hud["overrides"].update(rewind_button())
    objects = sky() + [
        ground([150, -40, 150], 3000, 150, color=None),
        group("Track", road.pieces + ramps, components=False),
        cars([0, 1.7, 0]),
        player_sensor(),
        group("Pickups", items, components=False),
        gate_group([(x, 0.0, z, h) for x, z, h in gate_at]),
        finish,
        fall_volume(min(xs), min(zs), max(xs), max(zs)),
        group("BoostPads", pads, components=False),
        time_lord(),
        waypoints("AutopilotPath", road.path, components=False),
        sounds(),
        hud,
    ]
    dress(objects, "canyon", [(p[0][0], p[0][2]) for p in road.path], -39, seed="Level2")
    return {"scene": "Level2", "objects": objects}


if __name__ == "__main__":
    write_scene(build(), compact=True)
