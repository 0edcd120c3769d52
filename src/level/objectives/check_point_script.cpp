#include "level/objectives/check_point_script.h"

#include "game_state/shared_values.h"
#include "level/time_lord.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/type_registry.h"
#include "platform/physics/collider.h"

namespace game {
namespace {

// A gate is the new rewind start: the recorder forgets the way here, when the level has one.
void ClearRewindHistory() {
  if (auto* recorder = engine::findObjectOfType<TimeLord>()) recorder->ClearTargetMovements();
}

}  // namespace

void CheckPointScript::onStart() {
  checkpointcount = 0;
  checkpointParent = engine::find("checkpoints");
  if (engine::SceneObject* group = checkpointParent.get())
    if (engine::SceneObject* first = group->child(static_cast<std::size_t>(checkpointcount)))
      first->setShown(true);
}

void CheckPointScript::onTriggerEnter(physics::Collider& other) {
  if (!other.object().compareTag("sitcar")) return;
  engine::SceneObject* gate = object().parent();
  engine::SceneObject* group = checkpointParent.get();
  // Only the lit gate, once: a gate already taken out of the group counts no more.
  if (!gate || !group || gate->parent() != group || gate->siblingIndex() != 0) return;
  engine::trace("checkpoint: " + gate->name() + " passed");
  TimeTrialScriptShared::currenttime += kSecondsPerGate;
  ++checkpointcount;
  enableNextCheckPoint();
  gate->setShown(false);
  gate->setParent(nullptr);
  ClearRewindHistory();
}

void CheckPointScript::enableNextCheckPoint() {
  if (engine::SceneObject* group = checkpointParent.get(); group && group->childCount() != 1)
    if (engine::SceneObject* next = group->child(static_cast<std::size_t>(checkpointcount)))
      next->setShown(true);
  --checkpointcount;
}

void CheckPointScript::describe() {
  engine::describeType<CheckPointScript>("CheckPointScript")
      .field("checkpointParent", &CheckPointScript::checkpointParent)
      .op("enableNextCheckPoint", &CheckPointScript::enableNextCheckPoint);
}

}  // namespace game
