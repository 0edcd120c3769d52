"""Where generators read their inputs and write their output. COACHLINE_LEVELS_OUT sends the
output under another root (inputs still come from the repository), so that a rerun can be
compared with the committed files without touching them."""
import json
import os
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[3]
OUT_ROOT = pathlib.Path(os.environ.get("COACHLINE_LEVELS_OUT") or ROOT)


def dumps(value, indent=0, width=100, key=""):
    """JSON as the stunt scene files are written: a scene object one member a line, anything
    else on one line when it fits."""
    flat = json.dumps(value, separators=(", ", ": "))
    is_object = isinstance(value, dict) and ("scene" in value or "children" in value or "overrides" in value
                                             or ("name" in value and "prefab" not in value))
    if not is_object and (len(flat) + indent + len(key) <= width or not isinstance(value, (dict, list))
                          or not value):
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        if all(not isinstance(v, (dict, list)) for v in value):
            return flat
        body = ",\n".join(pad + dumps(v, indent + 2, width) for v in value)
        return "[\n" + body + "\n" + " " * indent + "]"
    body = ",\n".join(pad + json.dumps(k) + ": " + dumps(v, indent + 2, width, json.dumps(k) + ": ")
                       for k, v in value.items())
    return "{\n" + body + "\n" + " " * indent + "}"


def read_json(relative):
    return json.loads((ROOT / relative).read_text())


def write_json(relative, value, compact=False):
    """Writes `value` to `relative` under the output root: compact (see dumps) or one member a
    line at indent 1."""
    out = OUT_ROOT / relative
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text((dumps(value) if compact else json.dumps(value, indent=1)) + "\n")
    print("wrote", relative)


def write_scene(scene, compact=False):
    write_json("assets/scenes/%s.json" % scene["scene"], scene, compact)
