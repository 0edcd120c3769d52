#include "level/level_lookups.h"

#include "ads/ads_plugin_script.h"
#include "level/vehicle_input.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace game {
namespace {

audio::AudioSource* SoundOf(std::string_view objectName) {
  engine::SceneObject* o = engine::find(objectName);
  return o ? o->getComponent<audio::AudioSource>() : nullptr;
}

VehicleInput* LookUpPlayerVehicleInput() {
  if (vehicle::VehicleManager* manager = vehicle::VehicleManager::current())
    if (vehicle::VehicleController* v = manager->playerVehicle())
      if (VehicleInput* in = v->object().getComponent<VehicleInput>())
        if (v->object().shownInScene()) return in;
  return engine::findObjectOfType<VehicleInput>();
}

}  // namespace

void PlaySoundOf(std::string_view objectName) {
  if (audio::AudioSource* s = SoundOf(objectName)) s->Play();
}

void StopSoundOf(std::string_view objectName) {
  if (audio::AudioSource* s = SoundOf(objectName)) s->Stop();
}

void PlayClickSound() {
  PlaySoundOf("buttonclick");
}

VehicleInput* FindPlayerVehicleInput() {
  // The HUD asks on every press: keep the answer while that bus is still the one driven.
  static engine::Ref<VehicleInput> cached;
  if (VehicleInput* in = cached.get()) {
    vehicle::VehicleController* v = in->vehicle();
    if (in->object().shownInScene() && (!v || v->inputEnabled())) return in;
  }
  VehicleInput* in = LookUpPlayerVehicleInput();
  cached = in;
  return in;
}

void AdsShowInterstitial() {
  if (AdsPluginScript* ads = AdsPluginScript::Instance()) ads->ShowInterstitial();
}

void AdsHideBanner() {
  if (AdsPluginScript* ads = AdsPluginScript::Instance()) ads->HideBanner();
}

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (engine::SceneObject* o = object.get()) o->setShown(shown);
}

bool BeginLeavingScene() {
  // Keyed on the scene's first root: a handle with a generation, so a new scene (or a new
  // engine) never matches an old one.
  static engine::Ref<engine::SceneObject> leftScene;
  const auto& roots = engine::Engine::current().sceneRoots();
  engine::SceneObject* first = roots.empty() ? nullptr : roots.front().get();
  if (first && leftScene.get() == first) return false;
  leftScene = first;
  return true;
}

void ReloadCurrentScene() {
  auto& scenes = engine::Engine::current().scenes();
  const int index = scenes.activeBuildIndex();
  if (index >= 0)
    scenes.load(index);
  else
    scenes.load(scenes.activeName());
}

}  // namespace game
