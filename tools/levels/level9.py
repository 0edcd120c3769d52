#!/usr/bin/env python3
"""Writes assets/scenes/Level9.json: the second passenger level. The driver boards beside the bus
and drives a long S through town, past parked and waiting traffic, to the hotel; on foot again
he meets the traffic police, and the stop and the dance end the level."""
from levelkit.frame import buses, music, path, sounds
from levelkit.passengers import (BUS_PREFIX, controller, door_sensors, driver, foot_path, hotel, huds, police,
                                 walk_path)
from levelkit.town import Course, environment, street_blocks, traffic
from levelkit.writer import write_scene

BUS = (0.0, -15.0)


def course():
    c = Course(BUS[0], BUS[1] + 6, 0)
    c.straight(104, 12).bend(90, 22, 8).straight(90, 12).bend(-90, 22, 8)
    c.straight(120, 12).bend(-90, 22, 8).straight(60, 10).bend(90, 22, 8)
    c.straight(70, 10).pave(45)
    c.stop_at(24, (6.0, 3.5, 0.0))
    return c


def traffic_spots(c):
    """Parked cars at the kerbs and a queue waiting in the other lane, all off the bus's line."""
    spots = []
    for s, along, side in [(0, 30, 1), (0, 52, -1), (0, 75, 1), (1, 25, 1), (1, 45, -1), (1, 62, -1),
                           (2, 20, 1), (2, 40, -1), (2, 48, -1), (2, 56, -1), (2, 80, 1), (2, 100, -1),
                           (3, 30, 1), (4, 25, 1), (4, 45, -1)]:
        x, z, h = c.beside(s, along, side * 5.2)
        spots.append((x, z, h if side > 0 else h + 180))
    return spots


def scene():
    c = course()
    stop = (c.path[-1][0], c.path[-1][1])
    title, line = "Level 9", "Board the bus, drive across town to the hotel and meet the traffic police."
    objects = environment() + [
        c.roads(), street_blocks(c, skip={(4, -1)}), traffic(traffic_spots(c)),
        door_sensors(buses(BUS, prefix=BUS_PREFIX)), driver(BUS), hotel(stop), walk_path(stop)] + police(stop) + [
        path("AutopilotPath", c.rounded_path()), foot_path(BUS, stop), sounds([music()])] + huds(title, line) + [
        controller(stop)]
    return {"scene": "Level9", "objects": objects}


if __name__ == "__main__":
    write_scene(scene())
