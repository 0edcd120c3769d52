/*
 * Writes the zone's fixed height into the main follow camera when the bus enters. Leaving the zone
 * restores nothing, so the height stays until another zone or other code sets it.
 */
#include "level/objectives/camera_height_zone.h"

#include "game_state/tags.h"
#include "platform/engine/object.h"
#include "platform/engine/type_registry.h"
#include "platform/physics/collider.h"
#include "platform/vehicle/follow_camera.h"

namespace game {

void CameraHeightZone::onTriggerEnter(physics::Collider& other) {
  if (!other.object().compareTag(tags::sitcar)) return;
  if (vehicle::FollowCamera* cam = vehicle::FollowCamera::main()) cam->height = height_;
}

void DescribeCameraHeightZones() {
  engine::describeType<CameraAngleScript>("CameraAngleScript");
  engine::describeType<OffRoundAngle>("OffRoundAngle");
}

}  // namespace game
