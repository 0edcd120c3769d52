/*
 * Reaches other behaviours of the level and does nothing when they are absent. The fuel and fall
 * steps use the classes directly, while the nitro steps go through Call, which finds a behaviour
 * by type name and runs an operation from its described table.
 */
#include "level/late_bound.h"

#include <string>

#include "level/objectives/get_points.h"
#include "level/objectives/stunt_fail_script.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace game::late {
namespace {

engine::Behaviour* FindIn(engine::SceneObject& o, std::string_view typeName) {
  // A hidden object or one about to be destroyed rules out its whole subtree.
  if (!o.shownInScene() || o.destroyPending()) return nullptr;
  for (auto& c : o.components())
    if (!c->destroyPending() && c->typeName() == typeName)
      if (auto* b = dynamic_cast<engine::Behaviour*>(c.get())) return b;
  // Depth first: an object's own components win over those of its children.
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (engine::Behaviour* b = FindIn(*o.child(i), typeName)) return b;
  return nullptr;
}

// A missing behaviour is passed over silently, but an unknown operation or a failed call is
// logged, so a renamed table entry shows up only there.
void Call(std::string_view typeName, std::string_view operation) {
  engine::Behaviour* b = FindBehaviourByTypeName(typeName);
  if (!b) return;
  const engine::OperationInfo* op = b->type()->findOperation(operation);
  std::string error;
  if (!op)
    error = "no such operation";
  else if (engine::callOperation(*op, *b, {}, &error))
    return;
  engine::log(std::string(typeName) + "." + std::string(operation) + ": " + error);
}

}  // namespace

engine::Behaviour* FindBehaviourByTypeName(std::string_view typeName) {
  engine::Engine& e = engine::Engine::current();
  for (auto& r : e.sceneRoots())
    if (engine::Behaviour* b = FindIn(*r, typeName)) return b;
  // Objects in the current scene take precedence over the survivors.
  for (auto& r : e.survivorRoots())
    if (engine::Behaviour* b = FindIn(*r, typeName)) return b;
  return nullptr;
}

void SetFuelDraining(bool on) {
  if (GetPoints* points = GetPoints::instance) points->checkfuel = on;
}

void RunFallGameOver() {
  if (auto* fall = engine::findObjectOfType<StuntFailScript>()) fall->Gameovershow();
}
void NitroOn() {
  Call("VehicleNitro", "NitroButtonClickedDown1");
}
void NitroOff() {
  Call("VehicleNitro", "NitroButtonClickedUp1");
}

}  // namespace game::late
