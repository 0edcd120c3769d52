"""The library the level generators stand on.

geometry  headings and rounding           writer   reading inputs, writing scenes and prefabs
shapes    boxes, planes, prefab instances  frame    sky, ground, buses, sounds, HUD, paths
pickups   pickups, gates, the pickup sensor, the fall volume
stunt     stunt roads laid like a pen, ramps, pillars, the stunt scene around them
trial     elevated time-trial roads in 3D and what goes along them
town      town roads, buildings, traffic, cones and parking bays
passengers  the on-foot driver, the hotel, the police stop and their HUD bindings
"""
