#pragma once
// The settings screen, opened by the gear on the main menu and in the pause dialog: music and
// effects volume, steering sensitivity, the left-handed layout, and tilt calibration with its
// neutral zone and strength. Every change is stored at once and heard or felt at once.
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/ui/widgets.h"

namespace game {

class SettingsPanelScript : public engine::Behaviour {
 public:
  engine::Ref<ui::Slider> musicSlider;
  engine::Ref<ui::Slider> effectsSlider;
  engine::Ref<ui::Slider> sensitivitySlider;
  engine::Ref<ui::Slider> tiltNeutralSlider;
  engine::Ref<ui::Slider> tiltStrengthSlider;
  engine::Ref<engine::SceneObject> leftHandedTick;
  engine::Ref<ui::Text> calibrationText;

  void Open();  // shows the panel with the stored values
  void Close();
  void ToggleLeftHanded();
  void Calibrate();  // the device's pose now is level

  void onCreated() override;
  void onEnabled() override;
  static void describe();

 private:
  void Show();
  bool loading_ = false;  // filling the sliders: no writes back
};

// Mirrors the driving controls left to right for a left-handed player: pedals and nitro to the
// left, steering to the right; `swapped` pairs (the two arrows) then trade places so that left
// stays left of right. Follows the stored setting at start and whenever it changes.
class LeftHandedLayout : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SceneObject>> mirrored;
  std::vector<engine::Ref<engine::SceneObject>> swapped;  // in pairs

  void Apply();  // to the stored setting
  void onStart() override;
  static void describe();

 private:
  bool mirroredNow_ = false;
};

void RegisterSettingsTypes();

}  // namespace game
