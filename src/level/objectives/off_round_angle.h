#pragma once
// The camera zone after a low bridge: the bus entering puts the follow height back to normal.
#include "level/objectives/camera_height_zone.h"

namespace game {

class OffRoundAngle : public CameraHeightZone {
 public:
  static constexpr float kHeight = 2.81f;
  OffRoundAngle() : CameraHeightZone(kHeight) {}
  static void describe();
};

}  // namespace game
