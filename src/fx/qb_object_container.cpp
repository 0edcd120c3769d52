/*
 * Registers the marker type by name, with no fields or operations.
 */
#include "fx/qb_object_container.h"

#include "platform/engine/type_registry.h"

namespace game {

void qb_ObjectContainer::describe() {
  engine::describeType<qb_ObjectContainer>("qb_ObjectContainer");
}

}  // namespace game
