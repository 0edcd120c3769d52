"""Objects made of one primitive, and prefab instances."""
from .geometry import r4


def mesh(prim, size, color=(1, 1, 1, 1), **kw):
    d = {"type": "MeshRenderer", "primitive": prim, "size": list(size), "color": list(color)}
    d.update(kw)
    return d


def box(name, position, size, color=(1, 1, 1, 1), texture=None, tiling=None, solid=True,
        rotation=None, shown=True, collider_enabled=True):
    r = {"type": "MeshRenderer", "primitive": "box", "size": list(size), "color": list(color)}
    if texture:
        r["texture"] = texture
        r["textureTiling"] = list(tiling or (1, 1))
    o = {"name": name, "position": list(position), "components": [r]}
    if rotation:
        o["rotation"] = list(rotation)
    if solid:
        c = {"type": "BoxCollider", "size": list(size)}
        if not collider_enabled:
            c["enabled"] = False
        o["components"].append(c)
    if not shown:
        o["shown"] = False
    return o


def box_parts(size, color=(1, 1, 1, 1), texture=None, tiling=None, collider=True, friction=None):
    """The components of a box, sizes rounded: a renderer and (unless `collider` is off) its
    collider."""
    mr = {"type": "MeshRenderer", "primitive": "box", "size": [r4(s) for s in size],
          "color": list(color)}
    if texture:
        mr["texture"] = texture
    if tiling:
        mr["textureTiling"] = [r4(t) for t in tiling]
    comps = [mr]
    if collider:
        col = {"type": "BoxCollider", "size": [r4(s) for s in size]}
        if friction is not None:
            col["friction"] = friction
        comps.append(col)
    return comps


def plane(name, position, size, texture, tiling=(1, 1), rotation=None, color=(1, 1, 1, 1)):
    o = {"name": name, "position": list(position),
         "components": [{"type": "MeshRenderer", "primitive": "plane", "size": [size[0], 1, size[1]],
                         "color": list(color), "texture": texture, "textureTiling": list(tiling),
                         "castShadows": False}]}
    if rotation:
        o["rotation"] = list(rotation)
    return o


def trigger(name, position, size, components, tag=None):
    o = {"name": name, "position": list(position),
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": list(size)}] + components}
    if tag:
        o["tag"] = tag
    return o


def prefab(path, name, x, z, heading=0.0, y=0.0, **kw):
    o = {"prefab": path, "name": name, "position": [r4(x), r4(y), r4(z)], "rotation": [0, r4(heading), 0]}
    o.update(kw)
    return o


def group(name, children, components=True):
    o = {"name": name}
    if components:
        o["components"] = []
    o["children"] = list(children)
    return o
