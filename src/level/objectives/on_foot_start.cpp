/*
 * At start, aims the camera at the walking character with followVelocity off and makes the listed
 * buses kinematic.
 */
#include "level/objectives/on_foot_start.h"

#include "level/objectives/passenger_steps.h"
#include "platform/engine/object.h"
#include "platform/engine/type_registry.h"
#include "platform/physics/rigid_body.h"

namespace game {

void OnFootStart::onStart() {
  FollowWith(cameraTarget.get(), false);
  // An empty handle in the list is skipped, and the remaining buses still freeze.
  for (auto& b : buses)
    if (physics::RigidBody* body = b.get()) body->setKinematic(true);
}

void OnFootStart::describe() {
  engine::describeType<OnFootStart>("OnFootStart")
      .field("cameraTarget", &OnFootStart::cameraTarget)
      .field("buses", &OnFootStart::buses);
}

}  // namespace game
