#!/usr/bin/env python3
"""Writes assets/scenes/Level5.json and the level's bus variants assets/prefabs/level5/bus1..4.json
(each bus with an exit point and the volume that finds the driver beside its door). The driver starts on foot beside the bus, boards,
drives to the hotel, gets out and walks to the traffic police; the stop and the dance end it."""
from levelkit.frame import buses, music, path, sounds
from levelkit.passengers import controller, door_sensors, driver, foot_path, hotel, huds, police, walk_path
from levelkit.town import building, environment, road
from levelkit.writer import read_json, write_json, write_scene

BUS_START = (0, -15)
STOP = (0, 186)
POLICE = (-9.0, 196.0)


def bus_variants():
    for i in range(1, 6):
        doc = read_json("assets/prefabs/buses/bus%d.json" % i)
        doc["prefab"] = "level5/bus%d" % i
        doc["root"]["children"].append({"name": "ExitPoint", "position": [-2.7, -1.6, 3.6]})
        # A few metres round the door; the scene points its PlayerSitInCar at the driver and the HUD.
        doc["root"]["children"].append({"name": "DoorSensor", "position": [-2.2, -0.8, 3.6], "components": [
            {"type": "SphereCollider", "isTrigger": True, "radius": 2.0}, {"type": "PlayerSitInCar"}]})
        write_json("assets/prefabs/level5/bus%d.json" % i, doc)


def scene():
    pts = [(0, -8, 10), (0, 30, 12), (0, 80, 12), (0, 130, 11), (0, 160, 7), (0, 175, 4), (0, float(STOP[1]), 0)]
    town = [building("Block%d" % i, 19 if i % 2 else -19, i * 24, 12, 18, 7 + (i * 5) % 10,
                     (0.75, 0.7, 0.65, 1)) for i in range(8)]
    # Parked off the road behind the officer, nose towards the road, its lights blinking; clear
    # of the walk from the bus (which comes from the road side, z < 196).
    stop = police(STOP, officer_at=POLICE, car_at=(POLICE[0] - 2.0, POLICE[1] + 4.5, 60))
    objects = environment() + [
        {"name": "Track", "components": [], "children": [road("Road", (0, 95), 260)]},
        {"name": "Town", "components": [], "children": town},
        door_sensors(buses(BUS_START, prefix="level5/bus")), driver(BUS_START), hotel(STOP), walk_path(STOP)] + stop + [
        path("AutopilotPath", pts), foot_path(BUS_START, (STOP[0], float(STOP[1]))), sounds([music()])] + huds(
        "Level 5", "Walk to the bus, drive to the hotel and meet the traffic police.") + [controller((STOP[0], float(STOP[1])))]
    return {"scene": "Level5", "objects": objects}


if __name__ == "__main__":
    bus_variants()
    write_scene(scene())
