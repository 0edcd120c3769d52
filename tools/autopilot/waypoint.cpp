/*
 * Registers the waypoint's speed with the engine's type registry under its name.
 */
#include "autopilot/waypoint.h"

#include "platform/engine/type_registry.h"

namespace autopilot {

void Waypoint::describe() {
  engine::describeType<Waypoint>("Waypoint").field("targetSpeed", &Waypoint::targetSpeed);
}

}  // namespace autopilot
