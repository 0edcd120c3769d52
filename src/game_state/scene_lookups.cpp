#include "game_state/scene_lookups.h"

#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"

namespace game {
namespace {

audio::AudioSource* SoundOf(std::string_view objectName) {
  engine::SceneObject* o = engine::find(objectName);
  return o ? o->getComponent<audio::AudioSource>() : nullptr;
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
