/*
 * Gives the controls to one vehicle by switching input off on the rest of the group and on for the
 * chosen one. The group is the listed vehicles or, with an empty list, those found by walking the
 * object trees of the engine.
 */
#include "platform/vehicle/vehicle_manager.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/vehicle/vehicle_controller.h"

namespace vehicle {

namespace {

// An object about to be destroyed is skipped together with its children.
void collect(engine::SceneObject& o, std::vector<VehicleController*>& out) {
  if (o.destroyPending()) return;
  for (VehicleController* v : o.getComponents<VehicleController>()) out.push_back(v);
  for (std::size_t i = 0; i < o.childCount(); ++i) collect(*o.child(i), out);
}

}  // namespace

// Null parks the whole group. The chosen vehicle is enabled even if it is not listed.
void VehicleManager::setPlayerVehicle(VehicleController* v) {
  player_ = v;
  std::vector<VehicleController*> group;
  for (const auto& r : vehicles)
    if (VehicleController* c = r.get()) group.push_back(c);
  if (vehicles.empty()) {  // hidden ones too: they stay parked when shown again
    engine::Engine& e = object().engine();
    for (auto& root : e.sceneRoots()) collect(*root, group);
    for (auto& root : e.survivorRoots()) collect(*root, group);
  }
  for (VehicleController* c : group)
    if (c != v) c->setInputEnabled(false);
  if (v) v->setInputEnabled(true);
}

VehicleController* VehicleManager::playerVehicle() const {
  return player_.get();
}

VehicleManager* VehicleManager::current() {
  engine::Engine* e = engine::Engine::currentOrNull();
  return e ? e->findObjectOfType<VehicleManager>() : nullptr;
}

}  // namespace vehicle
