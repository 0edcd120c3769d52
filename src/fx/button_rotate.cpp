/*
 * Turns the object by a step scaled to the frame's length: a frame of 0.02 s gives 20 degrees.
 */
#include "fx/button_rotate.h"

#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"

namespace game {

void buttonRotate::onFrame() {
  object().transform().rotate({0.f, 0.f, kDegreesPerSecond * engine::Time::delta()});
}

void buttonRotate::describe() {
  engine::describeType<buttonRotate>("buttonRotate");
}

}  // namespace game
