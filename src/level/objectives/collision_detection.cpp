/*
 * Writes a fixed log line when a contact begins; the contact itself is not examined, so the log
 * does not tell what was hit.
 */
#include "level/objectives/collision_detection.h"

#include "platform/engine/log.h"
#include "platform/engine/type_registry.h"

namespace game {

void CollisionDetection::onContactBegin(const physics::Contact&) {
  engine::log("Colliding");
}

void CollisionDetection::describe() {
  engine::describeType<CollisionDetection>("CollisionDetection");
}

}  // namespace game
