/*
 * Binds the settings sliders and buttons to the stored player settings, and flips the driving
 * controls for left-handed play. onCreated() attaches the listeners that carry slider changes to
 * the store, while Show() carries stored values back to the sliders with loading_ raised so that
 * filling them writes nothing. ToggleLeftHanded() stores its flag before it asks LeftHandedLayout
 * to apply it, because the layout reads the store and compares it with the state it is in.
 */
#include "settings/settings_panel_script.h"

#include <string>

#include "game_state/player_settings.h"
#include "game_state/scene_lookups.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/type_registry.h"
#include "platform/input/input.h"

namespace game {
namespace {

// A slider that is not set in the scene is skipped, so a panel may leave some of them out.
void Fill(const engine::Ref<ui::Slider>& s, float v) {
  if (ui::Slider* slider = s.get()) slider->setValue(v);
}

}  // namespace

// Each listener captures handles instead of raw pointers and resolves them on every change,
// returning if the panel or the slider comes back null. The key is captured as a view, so its text
// must outlive the listener.
void SettingsPanelScript::onCreated() {
  engine::Ref<SettingsPanelScript> self(this);
  auto watch = [&](const engine::Ref<ui::Slider>& s, std::string_view key, bool volume) {
    ui::Slider* slider = s.get();
    if (!slider) return;
    engine::Ref<ui::Slider> ref = s;
    slider->onValueChanged.addListener([self, ref, key, volume] {
      SettingsPanelScript* me = self.get();
      ui::Slider* changed = ref.get();
      if (!me || !changed || me->loading_) return;
      engine::settings().setFloat(key, changed->value());
      if (volume) player::ApplyVolumes();
    });
  };
  watch(musicSlider, player::MusicVolume, true);
  watch(effectsSlider, player::EffectsVolume, true);
  watch(sensitivitySlider, player::SteeringSensitivity, false);
  watch(tiltNeutralSlider, player::TiltNeutralZone, false);
  watch(tiltStrengthSlider, player::TiltStrength, false);
}

void SettingsPanelScript::onEnabled() {
  Show();
}

// The tilt settings are read with their own fallbacks, 0 for the neutral zone and 1 for the
// strength. The tick is not a slider and triggers no listener here, so it is set outside the
// loading_ guard.
void SettingsPanelScript::Show() {
  loading_ = true;
  Fill(musicSlider, player::musicVolume());
  Fill(effectsSlider, player::effectsVolume());
  Fill(sensitivitySlider, player::steeringSensitivity());
  Fill(tiltNeutralSlider, engine::settings().getFloat(player::TiltNeutralZone, 0.f));
  Fill(tiltStrengthSlider, engine::settings().getFloat(player::TiltStrength, 1.f));
  loading_ = false;
  SetShown(leftHandedTick, player::leftHanded());
}

// Show() is called here as well as from onEnabled(), so the values are refreshed even if the panel
// was already shown.
void SettingsPanelScript::Open() {
  PlayClickSound();
  object().setShown(true);
  Show();
}

void SettingsPanelScript::Close() {
  PlayClickSound();
  object().setShown(false);
}

// The tick is set from the setting read back after the write. With no layout in the scene only the
// setting changes, and a layout started later picks it up in onStart().
void SettingsPanelScript::ToggleLeftHanded() {
  PlayClickSound();
  engine::settings().setInt(player::LeftHanded, player::leftHanded() ? 0 : 1);
  SetShown(leftHandedTick, player::leftHanded());
  if (LeftHandedLayout* layout = engine::findObjectOfType<LeftHandedLayout>()) layout->Apply();
}

// Takes one reading at the moment of the press, without averaging, and keeps only its x component.
void SettingsPanelScript::Calibrate() {
  PlayClickSound();
  const float x = input::acceleration().x;
  engine::settings().setFloat(player::TiltZero, x);
  if (ui::Text* t = calibrationText.get()) t->text = "Calibrated: this pose is level";
}

void SettingsPanelScript::describe() {
  engine::describeType<SettingsPanelScript>("SettingsPanelScript")
      .field("musicSlider", &SettingsPanelScript::musicSlider)
      .field("effectsSlider", &SettingsPanelScript::effectsSlider)
      .field("sensitivitySlider", &SettingsPanelScript::sensitivitySlider)
      .field("tiltNeutralSlider", &SettingsPanelScript::tiltNeutralSlider)
      .field("tiltStrengthSlider", &SettingsPanelScript::tiltStrengthSlider)
      .field("leftHandedTick", &SettingsPanelScript::leftHandedTick)
      .field("calibrationText", &SettingsPanelScript::calibrationText)
      .op("Open", &SettingsPanelScript::Open)
      .op("Close", &SettingsPanelScript::Close)
      .op("ToggleLeftHanded", &SettingsPanelScript::ToggleLeftHanded)
      .op("Calibrate", &SettingsPanelScript::Calibrate);
}

namespace {

// Reflects a rectangle about the middle of its parent: anchors 0.7 to 0.9 become 0.1 to 0.3,
// position 40 becomes -40 and pivot 0 becomes 1. The old minimum is saved first because the new
// maximum is computed from it. A second call undoes the first, apart from rounding.
void Mirror(ui::UiRect& r) {
  const float lo = r.anchorMin.x;
  r.anchorMin.x = 1.f - r.anchorMax.x;
  r.anchorMax.x = 1.f - lo;
  r.position.x = -r.position.x;
  r.pivot.x = 1.f - r.pivot.x;
}

}  // namespace

void LeftHandedLayout::onStart() {
  Apply();
}

// Does nothing when the layout already matches the setting, so repeated calls are harmless.
// Otherwise the same steps serve both directions, since mirroring and swapping are each their own
// inverse.
void LeftHandedLayout::Apply() {
  if (player::leftHanded() == mirroredNow_) return;
  mirroredNow_ = !mirroredNow_;
  for (auto& o : mirrored)
    if (engine::SceneObject* obj = o.get())
      if (auto* r = obj->getComponent<ui::UiRect>()) Mirror(*r);
  // Steps through neighbours two at a time; an odd last entry has no partner and is left alone.
  for (std::size_t i = 0; i + 1 < swapped.size(); i += 2) {
    engine::SceneObject* a = swapped[i].get();
    engine::SceneObject* b = swapped[i + 1].get();
    auto* ra = a ? a->getComponent<ui::UiRect>() : nullptr;
    auto* rb = b ? b->getComponent<ui::UiRect>() : nullptr;
    // With equal anchors, arrows at x 100 and 250 are mirrored to -100 and -250, which puts the
    // left one on the right. The swap gives them -250 and -100, restoring their order.
    if (ra && rb) std::swap(ra->position, rb->position);
  }
}

void LeftHandedLayout::describe() {
  engine::describeType<LeftHandedLayout>("LeftHandedLayout")
      .field("mirrored", &LeftHandedLayout::mirrored)
      .field("swapped", &LeftHandedLayout::swapped)
      .op("Apply", &LeftHandedLayout::Apply);
}

void RegisterSettingsTypes() {
  SettingsPanelScript::describe();
  LeftHandedLayout::describe();
}

}  // namespace game
