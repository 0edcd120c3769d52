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

// Shows `loadingPanel`, starts the background load of `scene` and, on `host`, the routine that
// moves the slider to progress x 100 every frame until the load is done. The new scene activates
// once ready but not before the panel has been up for kLoadingPanelSeconds of real time, so the
// bar is seen rather than flashed. No delay before the load starts, no cancel. A load that fails
// (logged by the scene manager) takes the panel down again, so the screen under it stays usable and
// can be left again.
inline constexpr double kLoadingPanelSeconds = 0.3;
void LoadSceneWithProgress(engine::Behaviour& host, const std::string& scene,
                           engine::SceneObject* loadingPanel, ui::Slider* progressSlider);

// A screen leaves once: true while a scene change is on its way, so a second leave button pressed
// in the same frame (or while the load runs) does nothing.
bool SceneChangePending();

// After the consent gate: the splash (build index 1), or the scene named on the command line.
void LoadSceneAfterConsent();
void SetStartSceneOverride(std::string scene);  // "" = the splash

}  // namespace game
