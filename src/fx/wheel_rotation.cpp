/*
 * Rotates the referenced wheels by one shared angle per frame, scaled by the time step: 0.02 s
 * gives 20 degrees.
 */
#include "fx/wheel_rotation.h"

#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"

namespace game {

void wheelrotation::onFrame() {
  const float degrees = kDegreesPerSecond * engine::Time::delta();
  // Looping over pointers avoids copying the references; an unset wheel is skipped and the others
  // still turn.
  for (const auto* wheel : {&wheelFR, &wheelFL, &wheelRR, &wheelRL})
    if (engine::SceneObject* w = wheel->get()) w->transform().rotate({degrees, 0.f, 0.f});
}

void wheelrotation::describe() {
  engine::describeType<wheelrotation>("wheelrotation")
      .field("wheelFR", &wheelrotation::wheelFR)
      .field("wheelFL", &wheelrotation::wheelFL)
      .field("wheelRR", &wheelrotation::wheelRR)
      .field("wheelRL", &wheelrotation::wheelRL);
}

}  // namespace game
