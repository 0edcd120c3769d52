#!/usr/bin/env python3
"""Writes assets/prefabs/hud/passenger_hud.json: the on-foot and parking pieces of the level HUD
(joystick, enter and exit buttons, parking gauge, traffic-stop and dance dialogs). Their buttons
are bound in each level scene, where the behaviours they call live."""
from levelkit.writer import write_json


def rect(anchor, position, size, pivot=None):
    r = {"type": "UiRect", "anchorMin": anchor, "anchorMax": anchor, "position": position, "size": size}
    if pivot:
        r["pivot"] = pivot
    return r


def fill_rect():
    return {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "position": [0, 0], "size": [0, 0]}


def label(text, size=48, name="Label", color=(1, 1, 1, 1)):
    return {"name": name, "components": [fill_rect(), {"type": "Text", "text": text, "fontSize": size,
                                                        "color": list(color), "alignment": 1}]}


def button(name, text, anchor, position, size, color, shown=True):
    o = {"name": name, "components": [rect(anchor, position, size),
                                      {"type": "Image", "color": color, "cornerRadius": 28},
                                      {"type": "Button"}],
         "children": [label(text, 50)]}
    if not shown:
        o["shown"] = False
    return o


def line(name, text, y, size, height):
    return {"name": name, "components": [rect([0.5, 0.5], [0, y], [1000, height]),
                                         {"type": "Text", "text": text, "fontSize": size,
                                          "color": [1, 1, 1, 1], "alignment": 1}]}


def dialog(name, title, text, buttons):
    return {"name": name, "shown": False,
            # Over every HUD canvas, as the level HUD's own dialogs.
            "components": [{"type": "Canvas", "overrideSorting": True, "sortOrder": 10},
                           rect([0.5, 0.5], [0, 0], [1920, 1080]),
                           {"type": "Image", "color": [0, 0, 0, 0.35]}],
            "children": [{"name": "Panel",
                          "components": [rect([0.5, 0.5], [0, 0], [1100, 560]),
                                         {"type": "Image", "color": [0.08, 0.1, 0.16, 0.94],
                                          "cornerRadius": 36}],
                          "children": [line("Title", title, 180, 72, 110),
                                       line("Line", text, 40, 44, 90)] + buttons}]}


def prefab():
    joystick = {"name": "Joystick",
                "components": [rect([0, 0], [300, 300], [360, 360]),
                               {"type": "Image", "color": [1, 1, 1, 0.35], "picture": "circle"},
                               {"type": "Joystick", "knob": "/PassengerCanvas/Joystick/Knob"}],
                "children": [{"name": "Knob",
                              "components": [rect([0.5, 0.5], [0, 0], [150, 150]),
                                             {"type": "Image", "color": [1, 1, 1, 0.85], "picture": "circle",
                                              "raycastTarget": False}]}]}
    gauge = {"name": "ParkingGauge", "shown": False,
             "components": [rect([0.5, 0.5], [0, 300], [640, 64]),
                            {"type": "Image", "color": [0.25, 0.85, 0.35, 1], "cornerRadius": 14,
                             "raycastTarget": False, "fillMethod": 1}],
             "children": [label("PARKING", 40)]}
    objective = {"name": "ChallanObjective", "shown": False,
                 "components": [rect([0.5, 1], [0, -170], [1400, 80]),
                                {"type": "Text", "text": "Walk to the traffic police", "fontSize": 52,
                                 "color": [1, 0.9, 0.3, 1], "alignment": 1}]}
    challan = dialog("ChallanDialog", "Traffic police", "The officer checks your papers. All in order.",
                     [button("OkButton", "OK", [0.5, 0.5], [0, -170], [340, 130], [0.2, 0.7, 0.3, 1])])
    dance = dialog("DanceDialog", "Dance time", "The officer is in a good mood. Dance with him?",
                   [button("YesButton", "YES", [0.5, 0.5], [-220, -170], [340, 130], [0.2, 0.7, 0.3, 1]),
                    button("NoButton", "NO", [0.5, 0.5], [220, -170], [340, 130], [0.8, 0.25, 0.2, 1])])
    canvas = {"name": "PassengerCanvas", "components": [{"type": "Canvas", "sortOrder": 2}],
              "children": [joystick,
                           button("EnterCarButton", "GET IN", [1, 0], [-260, 520], [320, 150],
                                  [0.2, 0.55, 0.95, 1], shown=False),
                           button("ExitCarButton", "GET OUT", [1, 1], [-480, -110], [300, 130],
                                  [0.95, 0.55, 0.15, 1], shown=False),
                           gauge, objective, challan, dance]}
    return {"prefab": "hud/passenger_hud", "root": {"name": "PassengerHUD", "components": [],
                                                      "children": [canvas]}}


if __name__ == "__main__":
    write_json("assets/prefabs/hud/passenger_hud.json", prefab())
