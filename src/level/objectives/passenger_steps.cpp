/*
 * Small shared steps that look up the main follow camera or the gameplay controller afresh on each
 * call. Where the scene has none, the step does nothing, so callers need no check of their own.
 */
#include "level/objectives/passenger_steps.h"

#include "level/gameplay_script.h"
#include "platform/engine/engine.h"
#include "platform/render/animator.h"
#include "platform/vehicle/follow_camera.h"

namespace game {

void FollowWith(engine::SceneObject* target, bool followVelocity) {
  vehicle::FollowCamera* cam = vehicle::FollowCamera::main();
  if (!cam) return;
  if (target) cam->target = target;
  // Written even when target is null, so a caller can change the aim and leave the target alone.
  cam->followVelocity = followVelocity;
}

void SetFollowVelocity(bool on) {
  if (vehicle::FollowCamera* cam = vehicle::FollowCamera::main()) cam->followVelocity = on;
}

void ShowDrivingControls() {
  if (auto* g = engine::findObjectOfType<GameplayScript>()) g->ShowGameButtons();
}

void HideDrivingControls() {
  if (auto* g = engine::findObjectOfType<GameplayScript>()) g->HideGameButtons();
}

void CompleteLevel() {
  if (auto* g = engine::findObjectOfType<GameplayScript>()) g->ShowGameComplete();
}

void StartAnimatorsOf(engine::SceneObject& object) {
  for (render::Animator* a : object.getComponents<render::Animator>()) a->setEnabled(true);
}

}  // namespace game
