#include "menus/bus_rotation.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"

namespace game {

void BusRotation::onFrame() {
  engine::Transform& t = object().transform();
  t.rotate({0.f, kDegreesPerSecond * engine::Time::delta(), 0.f});
  // A showroom spins for minutes: keep rounding from growing into a scale.
  t.localRotation = glm::normalize(t.localRotation);
}

void BusRotation::describe() {
  engine::describeType<BusRotation>("BusRotation");
}

}  // namespace game
