#include "level/objectives/camera_angle_script.h"

#include "platform/engine/object.h"
#include "platform/engine/type_registry.h"
#include "platform/physics/collider.h"
#include "platform/vehicle/follow_camera.h"

namespace game {

void CameraAngleScript::onTriggerEnter(physics::Collider& other) {
  if (!other.object().compareTag("sitcar")) return;
  if (vehicle::FollowCamera* cam = vehicle::FollowCamera::main()) cam->height = kHeight;
}

void CameraAngleScript::describe() {
  engine::describeType<CameraAngleScript>("CameraAngleScript");
}

}  // namespace game
