#pragma once
// A camera zone before a low bridge: the bus entering drops the vehicle camera's follow height.
#include "level/objectives/camera_height_zone.h"

namespace game {

class CameraAngleScript : public CameraHeightZone {
 public:
  static constexpr float kHeight = -5.f;
  CameraAngleScript() : CameraHeightZone(kHeight) {}
  static void describe();
};

}  // namespace game
