"""Headings are degrees about +Y from +Z towards +X (the bus's yaw); a right bend adds to them."""
import math


def r4(v):
    return round(v, 4)


def direction(heading):
    h = math.radians(heading)
    return math.sin(h), math.cos(h)


def right_of(heading):
    h = math.radians(heading)
    return math.cos(h), -math.sin(h)
