/*
 * Ends a won run when a collider tagged Player reaches the finish. The trigger cheers, frees the
 * camera, hides the controls, marks the run over and switches the fall volume off, then
 * GameComplete follows after the delay. isOver makes the sequence run once per start.
 */
#include "level/objectives/stunt_final_position.h"

#include "game_state/scene_lookups.h"
#include "level/gameplay_script.h"
#include "level/level_lookups.h"
#include "level/objectives/get_points.h"
#include "level/objectives/stunt_fail_script.h"
#include "level/vehicle_input.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/type_registry.h"
#include "platform/physics/collider.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/follow_camera.h"

namespace game {

void StuntFinalPosition::onStart() {
  isOver = false;
}

void StuntFinalPosition::onTriggerEnter(physics::Collider& other) {
  // Switched off by a lost run (out of fuel, game over): the finish no longer counts.
  if (!enabled() || isOver || !other.object().compareTag("Player")) return;
  if (GetPoints* points = GetPoints::instance) GetPoints::Play(points->congrates);
  if (vehicle::FollowCamera* cam = vehicle::FollowCamera::main()) cam->target = nullptr;
  if (auto* g = engine::findObjectOfType<GameplayScript>()) g->HideGameButtons();
  isOver = true;
  // Full steering lock to one side; nothing here centres it again.
  if (VehicleInput* in = FindPlayerVehicleInput()) in->SetSteerInput(-1.f);
  // A drop during the 3.5 s wait must not cost a life or start a game over.
  if (auto* fall = engine::findObjectOfType<StuntFailScript>()) fall->setEnabled(false);
  if (engine::SceneObject* end = engine::find("LevelEnd"))
    if (auto* text = end->getComponent<ui::Text>()) text->text = "Level Complete . . .";
  engine::log("final......");
  invoke("GameComplete", kCompleteDelay);
}

// Looks the controller up when the delay ends, so no pointer is kept across the wait.
void StuntFinalPosition::GameComplete() {
  if (auto* g = engine::findObjectOfType<GameplayScript>()) g->ShowGameComplete();
}

void StuntFinalPosition::describe() {
  engine::describeType<StuntFinalPosition>("StuntFinalPosition")
      .op("GameComplete", &StuntFinalPosition::GameComplete)
      .op("showad", &StuntFinalPosition::showad);
}

}  // namespace game
