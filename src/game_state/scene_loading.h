#pragma once
// The background scene load with a loading panel and a progress slider (range 0..100), shared by
// the main menu, the level selection and the bus shop.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/routine.h"

namespace ui {
class Slider;
}

namespace game {

// Shows `loadingPanel`, then starts, on `host`, the routine that loads `scene` in the background
// and moves the slider to progress x 100 every frame until the load is done. No delay, no
// minimum display time, no cancel.
void LoadSceneWithProgress(engine::Behaviour& host, const std::string& scene,
                           engine::SceneObject* loadingPanel, ui::Slider* progressSlider);

engine::Routine LoadSceneRoutine(std::string scene, engine::Ref<ui::Slider> progressSlider);

// After the consent gate: the splash (build index 1), or the scene named on the command line.
void LoadSceneAfterConsent();
void SetStartSceneOverride(std::string scene);  // "" = the splash

}  // namespace game
