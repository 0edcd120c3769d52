/*
 * Keeps the one step variable of a passenger level: boarding sets it, getting out judges it by the
 * distance of the bus, and PassengerStepsDone lets the traffic stop read the result.
 */
#include "level/objectives/passenger_route.h"

#include <glm/geometric.hpp>

#include "level/objectives/bus_slots.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/type_registry.h"

namespace game {

void PassengerRoute::Boarded() {
  step_ = Step::Boarded;
}

void PassengerRoute::GotOut() {
  // Getting out counts just once per boarding, so a second call cannot undo a drop-off.
  if (step_ != Step::Boarded) return;
  const engine::SceneObject* bus = DrivenBus();
  const engine::SceneObject* at = dropOff.get();
  // With no bus or no drop-off point the huge distance fails the radius test, so the step falls
  // back to OnFoot.
  glm::vec3 d =
      bus && at ? bus->transform().position() - at->transform().position() : glm::vec3(1e9f);
  // Height is ignored. A bus 9 m off along x and 12 m along z is 15 m away, which still counts
  // with the default radius.
  d.y = 0.f;
  if (glm::length(d) <= dropOffRadius) {
    step_ = Step::DroppedOff;
    engine::trace("passenger: dropped off");
  } else {
    step_ = Step::OnFoot;  // out on the way: the bus still has to get there
  }
}

bool PassengerStepsDone() {
  const auto* route = engine::findObjectOfType<PassengerRoute>();
  return !route || route->step() == PassengerRoute::Step::DroppedOff;
}

void PassengerRoute::describe() {
  engine::describeType<PassengerRoute>("PassengerRoute")
      .field("dropOff", &PassengerRoute::dropOff)
      .field("dropOffRadius", &PassengerRoute::dropOffRadius)
      .op("Boarded", &PassengerRoute::Boarded)
      .op("GotOut", &PassengerRoute::GotOut);
}

}  // namespace game
