#include "level/objectives/off_round_angle.h"

#include "platform/engine/object.h"
#include "platform/engine/type_registry.h"
#include "platform/physics/collider.h"
#include "platform/vehicle/follow_camera.h"

namespace game {

void OffRoundAngle::onTriggerEnter(physics::Collider& other) {
  if (!other.object().compareTag("sitcar")) return;
  if (vehicle::FollowCamera* cam = vehicle::FollowCamera::main()) cam->height = kHeight;
}

void OffRoundAngle::describe() {
  engine::describeType<OffRoundAngle>("OffRoundAngle");
}

}  // namespace game
