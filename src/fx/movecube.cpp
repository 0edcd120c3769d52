/*
 * Moves the object along its own forward direction while isforward is set, scaling the step by the
 * frame's length so that speed does not depend on frame rate.
 */
#include "fx/movecube.h"

#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"

namespace game {

void movecube::onFrame() {
  if (!isforward) return;
  engine::Transform& t = object().transform();
  t.translate(t.forward() * (kUnitsPerSecond * engine::Time::delta()));
}

void movecube::describe() {
  engine::describeType<movecube>("movecube")
      .field("isforward", &movecube::isforward)
      .op("forwarddownclick", &movecube::forwarddownclick)
      .op("forwardupclick", &movecube::forwardupclick);
}

}  // namespace game
