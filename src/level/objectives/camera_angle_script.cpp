/*
 * Registers the low bridge's camera zone type; its trigger handling is inherited from
 * CameraHeightZone.
 */
#include "level/objectives/camera_angle_script.h"

#include "platform/engine/type_registry.h"

namespace game {

void CameraAngleScript::describe() {
  engine::describeType<CameraAngleScript>("CameraAngleScript");
}

}  // namespace game
