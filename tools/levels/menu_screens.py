#!/usr/bin/env python3
"""Writes the mode, environment and developer test scenes (assets/scenes/*.json).

The JSON is committed; run this again after changing the layout here.
"""
from levelkit.writer import write_scene as write


def mesh(primitive, size, color, **extra):
    c = {"type": "MeshRenderer", "primitive": primitive, "size": size, "color": color}
    c.update(extra)
    return c


def rect(position, size, anchor=(0.5, 0.5)):
    return {"type": "UiRect", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "position": position, "size": size}


def label(text, size, position=(0, 0), box=None, color=(1, 1, 1, 1)):
    r = {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]} \
        if box is None else rect(list(position), box)
    return {"name": "Label", "components": [
        r, {"type": "Text", "text": text, "fontSize": size, "color": list(color)}]}


def button(name, position, size, color, text, calls, font=64, anchor=(0.5, 0.5), sub=None):
    children = [label(text, font)]
    if sub:
        children = [label(text, font, (0, 30), [size[0], 90]),
                    dict(label(sub, 34, (0, -50), [size[0] - 40, 60], (1, 1, 1, 0.85)),
                         name="Hint")]
    return {"name": name,
            "components": [rect(position, size, anchor),
                           {"type": "Image", "color": color, "cornerRadius": 40},
                           {"type": "Button", "onClick": calls}],
            "children": children}


def call(obj, op, arg=None):
    c = {"object": obj, "call": op}
    if arg is not None:
        c["arg"] = arg
    return c


def backdrop(shake=True):
    """A bright roadside: sky, grass, a road with a scrolling arrow strip, a police car whose
    lights blink, a turning rotor, and a camera that trembles a little."""
    camera = {"name": "Main Camera", "position": [0, 3.2, -11], "rotation": [8, 0, 0],
              "components": [{"type": "Camera", "fieldOfView": 55, "farClip": 1500}]}
    if shake:
        camera["components"].append({"type": "CameraShake", "bigRadius": 0.12, "bigSpeed": 0.25,
                                     "smallRadius": 0.025, "smallSpeed": 1.6})
    return [
        {"name": "Environment", "components": [{"type": "Environment", "fogDensity": 0.004}]},
        {"name": "Sun", "position": [0, 50, 0], "rotation": [45, -30, 0],
         "components": [{"type": "Light", "intensity": 1.1, "castShadows": True}]},
        camera,
        {"name": "Ground", "position": [0, -0.05, 60],
         "components": [mesh("plane", [600, 1, 600], [1, 1, 1, 1], texture="grass",
                             textureTiling=[60, 60], castShadows=False)]},
        {"name": "Road", "position": [0, 0, 40],
         "components": [mesh("box", [9, 0.1, 120], [1, 1, 1, 1], texture="asphalt",
                             textureTiling=[1, 12], castShadows=False)]},
        {"prefab": "props/arrow_strip", "name": "ArrowStrip", "position": [0, 0.06, 16]},
        {"prefab": "props/police_car", "name": "PoliceCar", "position": [-6, 0, 15],
         "rotation": [0, 35, 0]},
        {"prefab": "props/rotor", "name": "Rotor", "position": [9, 0, 24], "rotation": [0, 180, 0]},
        {"name": "buttonclick", "components": [{"type": "AudioSource", "clip": "click"}]},
    ]


# Menus keep the top 150 reference pixels from the right edge to 960 in from it clear: the main
# menu's banner stays there across the menu screens.
def title(text):
    return {"name": "Title", "components": [
        rect([0, -235], [1400, 130], (0.5, 1)),
        {"type": "Text", "text": text, "fontSize": 100, "color": [1, 0.85, 0.1, 1]}]}


# The music runs on from the screen before; opened first, this screen starts it.
MENU_MUSIC = {"name": "MenuMusic", "components": [{"type": "MenuMusic"}]}


def mode_selection():
    script = "/ModeSelection"
    buttons = [
        button("FreeModeButton", [-470, -250], [440, 300], [0.16, 0.62, 0.32, 0.95], "FREE",
               [call(script, "ModeSelectionScript.FreeModeClicked")], 80,
               sub="Drive at your own pace"),
        button("TimeTrialButton", [0, -250], [440, 300], [0.9, 0.5, 0.1, 0.95], "TIME TRIAL",
               [call(script, "ModeSelectionScript.TimeTrialModeClicked")], 80,
               sub="Beat the clock"),
        button("ArcadeButton", [470, -250], [440, 300], [0.75, 0.2, 0.55, 0.95], "ARCADE",
               [call(script, "ModeSelectionScript.ArcadeModeClicked")], 80,
               sub="Jumps, boosts, stunts"),
        button("BackButton", [170, -90], [260, 110], [0.1, 0.12, 0.18, 0.85], "BACK",
               [call(script, "ModeSelectionScript.backbuttonclicked")], 56, anchor=(0, 1)),
    ]
    return {"scene": "ModeSelection", "objects": backdrop() + [
        {"name": "ModeSelection", "components": [{"type": "ModeSelectionScript"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}],
         "children": [title("SELECT MODE")] + buttons},
        MENU_MUSIC,
    ]}


def environment_selection():
    script = "/EnvironmentSelection"
    places = [("CITY", "Streets and bridges", [0.2, 0.45, 0.8, 0.95]),
              ("DESERT", "Long dusty roads", [0.85, 0.6, 0.2, 0.95]),
              ("HILLS", "Green valleys", [0.2, 0.6, 0.3, 0.95])]
    buttons = []
    for i, (name, hint, color) in enumerate(places):
        buttons.append(button(name.capitalize() + "Button", [-470 + 470 * i, -250], [440, 300],
                              color, name,
                              [call(script, "EnvironmentHandler.EnvironmentButtonClicked", i + 1)],
                              80, sub=hint))
    buttons.append(button("BackButton", [170, -90], [260, 110], [0.1, 0.12, 0.18, 0.85], "BACK",
                          [call(script, "EnvironmentHandler.BackButtonClicked")], 56,
                          anchor=(0, 1)))
    return {"scene": "Environment Selection", "objects": backdrop() + [
        {"name": "EnvironmentSelection", "components": [{"type": "EnvironmentHandler"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}],
         "children": [title("SELECT ENVIRONMENT")] + buttons},
        MENU_MUSIC,
    ]}


def test_panels():
    wheel = lambda n, x, z: {"name": n, "position": [x, 0.45, z], "children": [
        {"name": "Tyre", "rotation": [0, 0, 90],
         "components": [mesh("cylinder", [0.9, 0.35, 0.9], [0.07, 0.07, 0.08, 1])],
         "children": [{"name": "Hubcap", "position": [0, 0.18, 0],
                       "components": [mesh("box", [0.5, 0.02, 0.12], [0.9, 0.9, 0.9, 1])]}]}]}
    showcase = [
        {"name": "WheelRig", "position": [4.5, 0, 4], "rotation": [0, -30, 0],
         "components": [{"type": "wheelrotation", "wheelFR": "/WheelRig/FR", "wheelFL": "/WheelRig/FL",
                         "wheelRR": "/WheelRig/RR", "wheelRL": "/WheelRig/RL"}],
         "children": [
             {"name": "Chassis", "position": [0, 0.8, 0],
              "components": [mesh("box", [1.8, 0.5, 3.6], [1, 0.82, 0.1, 1])]},
             wheel("FR", 1.05, 1.2), wheel("FL", -1.05, 1.2),
             wheel("RR", 1.05, -1.2), wheel("RL", -1.05, -1.2)]},
        {"name": "MoveCube", "position": [-3, 0.5, 2],
         "components": [mesh("box", [1, 1, 1], [0.9, 0.3, 0.2, 1]), {"type": "movecube"}]},
        {"name": "FadingCube", "position": [1.5, 1.2, 5],
         "components": [mesh("box", [1.4, 1.4, 1.4], [0.3, 0.8, 1, 1]),
                        {"type": "Fade", "waitTime": 1, "fadeTime": 4},
                        {"type": "DestroyOnFadeCompletion"}]},
        {"name": "Spinner", "position": [-1, 2.2, 6],
         "components": [mesh("torus", [1.2, 1, 1], [1, 0.85, 0.1, 1], tubeRadius=0.12),
                        {"type": "buttonRotate"}]},
    ]
    # Developer props, grouped: a path of boxes on the road that a button reveals, and a beacon
    # whose lamp the BEACON toggle lights.
    arrow_box = lambda n, x, z, yaw=0: {"name": n, "position": [x, 0.08, z], "rotation": [0, yaw, 0],
                                        "components": [mesh("box", [0.45, 0.08, 1.1],
                                                            [1, 0.8, 0.05, 1], shader="unlit")]}
    lamp = lambda n, color, shown: {"name": n, "position": [0, 2.35, 0], "shown": shown,
                                    "components": [mesh("sphere", [0.55, 0.55, 0.55], color,
                                                        shader="unlit")]}
    props = {"name": "Props", "components": [{"type": "qb_ObjectContainer"}], "children": [
        {"name": "ArrowPath", "shown": False,
         "children": [arrow_box("Step%d" % i, -0.6, 0.5 + 1.6 * i) for i in range(5)] + [
             arrow_box("HeadL", -0.95, 8.3, -40), arrow_box("HeadR", -0.25, 8.3, 40)]},
        {"name": "Beacon", "position": [-4.2, 0, 7],
         "components": [mesh("box", [0.18, 2.1, 0.18], [0.35, 0.36, 0.4, 1])],
         "children": [lamp("Lit", [1, 0.75, 0.05, 1], False),
                      lamp("Dark", [0.18, 0.18, 0.2, 1], True)]},
    ]}
    # Two-state toggles: a pair of buttons in one place, one shown at a time. The "on" button is
    # the object the toggle shows, and carries what the toggle switches on.
    toggle_tabs = [
        {"name": "BeaconSwitch", "components": [
            {"type": "TestPanelTabs", "panels": ["/Canvas/BeaconButton", "/Canvas/BeaconOnButton"]}]},
        {"name": "BeaconLamp", "components": [
            {"type": "TestPanelTabs", "panels": ["/Props/Beacon/Dark", "/Props/Beacon/Lit"]}]},
        {"name": "SlowMotionSwitch", "components": [
            {"type": "TestPanelTabs",
             "panels": ["/Canvas/SlowMotionButton", "/Canvas/SlowMotion"]}]},
        # Only its time-scale reset is used (no dialog is bound): back to full speed.
        {"name": "TimeKeeper", "components": [{"type": "PauseMenuScript"}]},
    ]
    dark = [0.1, 0.12, 0.18, 0.9]
    lit = [0.85, 0.55, 0.05, 0.95]

    def row2(name, x, color, text, calls, shown=True, extra=()):
        b = button(name, [x, 190], [300, 100], color, text, calls, 40, anchor=(0.5, 0))
        b["components"] += list(extra)
        if not shown:
            b["shown"] = False
        return b

    toggles = [
        row2("PathButton", -340, dark, "SHOW PATH",
             [call("/Canvas/PathButton", "TestScript.buttonClicked")],
             extra=[{"type": "TestScript", "path": "/Props/ArrowPath"}]),
        row2("BeaconButton", 0, dark, "BEACON: OFF",
             [call("/BeaconSwitch", "TestPanelTabs.Show", 1)]),
        row2("BeaconOnButton", 0, lit, "BEACON: ON",
             [call("/BeaconSwitch", "TestPanelTabs.Show", 0)], shown=False,
             extra=[{"type": "InvokeEventsOnEnable",
                     "onEnableevent": [call("/BeaconLamp", "TestPanelTabs.Show", 1)],
                     "onDisableEvent": [call("/BeaconLamp", "TestPanelTabs.Show", 0)]}]),
        row2("SlowMotionButton", 340, dark, "SLOW MOTION: OFF",
             [call("/SlowMotionSwitch", "TestPanelTabs.Show", 1)]),
        row2("SlowMotion", 340, lit, "SLOW MOTION: ON",
             [call("/SlowMotionSwitch", "TestPanelTabs.Show", 0)], shown=False,
             extra=[{"type": "slowmotiontest"},
                    {"type": "InvokeEventsOnEnable",
                     "onDisableEvent": [call("/TimeKeeper", "PauseMenuScript.HidePauseDialog")]}]),
    ]
    # The tab bar stays under the panels' rows: the ads panel's last row ends 0.1 of the screen
    # height above the bottom, and 95 reference pixels are 0.088 of it.
    tab = lambda name, x, text, i: button(name, [x, 55], [300, 80], [0.1, 0.12, 0.18, 0.9],
                                          text, [call("/Tabs", "TestPanelTabs.Show", i)], 44,
                                          anchor=(0.5, 0))
    return {"scene": "TestPanels", "objects": backdrop(shake=False) + showcase + [props] + toggle_tabs + [
        {"name": "Tabs", "components": [
            {"type": "TestPanelTabs", "panels": ["/DialogsPanel", "/AdsPanel"]}]},
        {"name": "DialogsPanel", "components": [{"type": "GuiManager"}]},
        {"name": "AdsPanel", "shown": False, "components": [{"type": "DemoScene"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            tab("DialogsTab", -660, "DIALOGS", 0),
            tab("AdsTab", -340, "ADS", 1),
            {"name": "MoveButton",
             "components": [rect([340, 55], [300, 80], (0.5, 0)),
                            {"type": "Image", "color": [0.9, 0.3, 0.2, 0.9], "cornerRadius": 40},
                            {"type": "EventTrigger",
                             "onPointerDown": [call("/MoveCube", "movecube.forwarddownclick")],
                             "onPointerUp": [call("/MoveCube", "movecube.forwardupclick")]}],
             "children": [label("HOLD: MOVE", 44)]},
            button("MenuButton", [660, 55], [300, 80], [0.1, 0.12, 0.18, 0.9], "MAIN MENU",
                   [call("/Canvas/MenuButton:SceneButton", "SceneButton.Open")], 44,
                   anchor=(0.5, 0)),
        ] + toggles},
    ]}


def add_scene_button(scene, name, target):
    for o in scene["objects"]:
        if o.get("name") == "Canvas":
            for c in o["children"]:
                if c["name"] == name:
                    c["components"].append({"type": "SceneButton", "sceneName": target})


if __name__ == "__main__":
    write(mode_selection())
    write(environment_selection())
    panels = test_panels()
    add_scene_button(panels, "MenuButton", "MainMenu")
    write(panels)
