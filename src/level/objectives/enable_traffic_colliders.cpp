/*
 * Schedules one delayed pass at start that enables the listed box colliders.
 */
#include "level/objectives/enable_traffic_colliders.h"

#include "platform/engine/type_registry.h"
#include "platform/physics/collider.h"

namespace game {

void EnableTrafficColliders::onStart() {
  // The delayed call goes by name, and describe registers the method under this same text; keep
  // the two equal when renaming.
  invoke("EnableBoxCollidersOfTrafficCars", kDelay);
}

void EnableTrafficColliders::EnableBoxCollidersOfTrafficCars() {
  // Empty entries in the list are skipped.
  for (auto& c : trafficCars)
    if (physics::BoxCollider* box = c.get()) box->setEnabled(true);
}

void EnableTrafficColliders::describe() {
  engine::describeType<EnableTrafficColliders>("EnableTrafficColliders")
      .field("trafficCars", &EnableTrafficColliders::trafficCars)
      .op("EnableBoxCollidersOfTrafficCars",
          &EnableTrafficColliders::EnableBoxCollidersOfTrafficCars);
}

}  // namespace game
