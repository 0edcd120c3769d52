/*
 * Loads scenes either in the background, with a slider following the progress, or directly after
 * consent.
 */
#include "game_state/scene_loading.h"

#include "game_state/scene_names.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/widgets.h"

namespace game {
namespace {
std::string gStartOverride;
}

void LoadSceneWithProgress(engine::Behaviour& host, const std::string& scene,
                           engine::SceneObject* loadingPanel, ui::Slider* progressSlider) {
  if (loadingPanel) loadingPanel->setShown(true);
  host.startRoutine(LoadSceneRoutine(scene, engine::Ref<ui::Slider>(progressSlider)));
}

// Takes its arguments by value because a coroutine can outlive the call that starts it, and a
// reference to the caller's string could dangle across a wait.
engine::Routine LoadSceneRoutine(std::string scene, engine::Ref<ui::Slider> progressSlider) {
  auto load = engine::Engine::current().scenes().loadInBackground(scene);
  load->setAllowActivation(true);
  while (!load->isDone()) {
    // The reference is resolved anew each frame instead of keeping a raw pointer across the wait.
    if (ui::Slider* s = progressSlider.get()) s->setValue(load->progress() * 100.f);
    co_await engine::nextFrame();
  }
}

void SetStartSceneOverride(std::string scene) {
  gStartOverride = std::move(scene);
}

void LoadSceneAfterConsent() {
  auto& scenes = engine::Engine::current().scenes();
  // The override is not cleared, so it holds for later calls too.
  if (gStartOverride.empty())
    scenes.load(scenes::kSplashIndex);
  else
    scenes.load(gStartOverride);
}

}  // namespace game
