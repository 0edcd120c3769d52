#include "game_state/scene_loading.h"

#include "game_state/scene_names.h"
#include "game_state/settings_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/time.h"
#include "platform/ui/widgets.h"

namespace game {
namespace {
std::string gStartOverride;
// The load a panel is held up for: the scene change is on its way although the scene manager
// does not count it until it may activate.
std::weak_ptr<engine::SceneLoad> gHeldLoad;
}  // namespace

namespace {

engine::Routine FollowLoad(std::shared_ptr<engine::SceneLoad> load,
                           engine::Ref<engine::SceneObject> panel,
                           engine::Ref<ui::Slider> progressSlider) {
  // Should the routine end early with its object, the load still goes on to its scene.
  struct AllowAtEnd {
    engine::SceneLoad& load;
    ~AllowAtEnd() { load.setAllowActivation(true); }
  } allowAtEnd{*load};
  const double shownAt = engine::Time::unscaledTime();
  while (!load->isDone()) {
    if (ui::Slider* s = progressSlider.get()) s->setValue(load->progress() * 100.f);
    // Real time, so a frozen level's load is held no longer than a running one's.
    if (engine::Time::unscaledTime() - shownAt >= kLoadingPanelSeconds)
      load->setAllowActivation(true);
    co_await engine::nextFrame();
  }
  if (load->failed())
    if (engine::SceneObject* p = panel.get()) p->setShown(false);
}

}  // namespace

void LoadSceneWithProgress(engine::Behaviour& host, const std::string& scene,
                           engine::SceneObject* loadingPanel, ui::Slider* progressSlider) {
  if (loadingPanel) loadingPanel->setShown(true);
  // Started here rather than in the routine's first step: a second leave in this frame sees it.
  auto load = engine::Engine::current().scenes().loadInBackground(scene);
  load->setAllowActivation(false);  // the routine allows it once the panel has been seen
  gHeldLoad = load;
  host.startRoutine(FollowLoad(std::move(load), engine::Ref<engine::SceneObject>(loadingPanel),
                               engine::Ref<ui::Slider>(progressSlider)));
}

bool SceneChangePending() {
  if (auto held = gHeldLoad.lock(); held && !held->isDone() && !held->failed()) return true;
  return engine::Engine::current().scenes().changePending();
}

void SetStartSceneOverride(std::string scene) {
  gStartOverride = std::move(scene);
}

void LoadSceneAfterConsent() {
  auto& scenes = engine::Engine::current().scenes();
  if (gStartOverride.empty())
    scenes.load(scenes::kSplashIndex);
  else
    scenes.load(gStartOverride);
  // A level opened by name is the level being played: its pay and its Next follow from it.
  if (const int level = scenes::levelNumber(gStartOverride))
    engine::settings().setInt(keys::CurrentLevel, level);
}

}  // namespace game
