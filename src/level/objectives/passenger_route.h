#pragma once
// The order of a passenger level: board the bus, drive it to the drop-off, get out there. Only
// then does the traffic stop count, so a walk to the police without the bus wins nothing. Boarding
// again starts the drive over; getting out anywhere else is not the drop-off.
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace game {

class PassengerRoute : public engine::Behaviour {
 public:
  enum class Step { OnFoot, Boarded, DroppedOff };

  engine::Ref<engine::SceneObject> dropOff;  // where the bus is to stand when the driver gets out
  float dropOffRadius = 15.f;                // how far from it the bus may stand, m

  void Boarded();
  void GotOut();  // measured on the bus being driven
  Step step() const { return step_; }
  static void describe();

 private:
  Step step_ = Step::OnFoot;
};

// True when the scene's passenger steps are done in order, or the scene has none to keep.
bool PassengerStepsDone();

}  // namespace game
