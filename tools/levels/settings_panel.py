#!/usr/bin/env python3
"""Writes the settings panel prefab (assets/prefabs/ui/settings_panel.json), shared by the main
menu and the pause dialog. The JSON is committed; run this again after changing the layout."""
from levelkit.writer import write_json

def rect(pos, size, anchor=(0.5,0.5)):
    return {"type":"UiRect","anchorMin":list(anchor),"anchorMax":list(anchor),"position":list(pos),"size":list(size)}
def text(name, s, pos, size, font, color=(1,1,1,1), align=1):
    return {"name":name,"components":[rect(pos,size),{"type":"Text","text":s,"fontSize":font,"color":list(color),"alignment":align}]}
def fill_label(s, font=48):
    return {"name":"Label","components":[{"type":"UiRect","anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},{"type":"Text","text":s,"fontSize":font}]}
def button(name, pos, size, color, label, call, children=(), keys=None):
    return {"name":name,"components":[rect(pos,size),{"type":"Image","color":list(color),"cornerRadius":30},
            {"type":"Button","onClick":[{"object":"/","call":"SettingsPanelScript."+call}]}]+([keys] if keys else []),
            "children":[fill_label(label)]+list(children)}
def row(name, label, y, lo, hi):
    return {"name":name,"components":[rect((0,y),(1240,90))],"children":[
        text("Label",label,(-330,0),(560,80),44,align=0),
        {"name":"Slider","components":[rect((290,0),(560,50)),{"type":"Slider","minValue":lo,"maxValue":hi,"value":lo}]}]}
# Its top stays below the banner band (the top 150 reference pixels) of the menus.
# A canvas so that a HUD can lift the panel over its dialogs (overrideSorting in the instance).
root={"name":"SettingsPanel","shown":False,"components":[
        {"type":"Canvas","overrideSorting":False,"sortOrder":10},
        {"type":"UiRect","anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},
        {"type":"Image","color":[0,0,0,0.55]},
        {"type":"SettingsPanelScript",
         "musicSlider":"/Panel/Music/Slider:Slider","effectsSlider":"/Panel/Effects/Slider:Slider",
         "sensitivitySlider":"/Panel/Sensitivity/Slider:Slider","tiltNeutralSlider":"/Panel/TiltNeutral/Slider:Slider",
         "tiltStrengthSlider":"/Panel/TiltStrength/Slider:Slider","leftHandedTick":"/Panel/LeftHanded/Tick",
         "calibrationText":"/Panel/CalibrationText:Text"}],
      "children":[{"name":"Panel","components":[rect((0,-70),(1400,900)),{"type":"Image","color":[0.08,0.11,0.18,1],"cornerRadius":40}],
        "children":[
          text("Title","Settings",(0,375),(900,100),72),
          row("Music","Music volume",260,0,1),
          row("Effects","Effects volume",170,0,1),
          row("Sensitivity","Steering sensitivity",80,0.5,2),
          row("TiltNeutral","Tilt neutral zone",-10,0,0.5),
          row("TiltStrength","Tilt strength",-100,0.5,3),
          button("LeftHanded",(-300,-205),(560,100),(0.2,0.35,0.6,1),"Left-handed","ToggleLeftHanded",
                 [{"name":"Tick","shown":False,"components":[rect((230,0),(60,60)),{"type":"Image","color":[0.3,0.9,0.4,1],"picture":"circle","raycastTarget":False}]}]),
          button("CalibrateButton",(300,-205),(460,100),(0.2,0.5,0.35,1),"Calibrate","Calibrate"),
          text("CalibrationText","Hold the phone as you like and tap Calibrate",(0,-295),(1300,60),36,(0.85,0.9,1,1)),
          button("CloseButton",(0,-385),(320,100),(0.75,0.25,0.2,1),"Close","Close",
                 keys={"type":"KeyBinding","key":"Escape"}),
        ]}]}
out={"prefab":"ui/settings_panel","root":root}
write_json("assets/prefabs/ui/settings_panel.json", out)
