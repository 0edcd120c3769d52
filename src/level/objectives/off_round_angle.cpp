/*
 * Registers OffRoundAngle by name, with no fields of its own.
 */
#include "level/objectives/off_round_angle.h"

#include "platform/engine/type_registry.h"

namespace game {

void OffRoundAngle::describe() {
  engine::describeType<OffRoundAngle>("OffRoundAngle");
}

}  // namespace game
