#pragma once
// A point of a level's autopilot path: the children of the scene object "AutopilotPath", in
// order, each carrying one of these with the speed to hold from it on.
#include "platform/engine/component.h"

namespace autopilot {

class Waypoint : public engine::Component {
 public:
  float targetSpeed = 10.f;  // units per second

  static void describe();
};

}  // namespace autopilot
