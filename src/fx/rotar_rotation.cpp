/*
 * Turns the object by speed times the frame's time step, so the rate does not depend on the frame
 * rate: 1280 degrees/s over 0.02 s is 25.6 degrees.
 */
#include "fx/rotar_rotation.h"

#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"

namespace game {

void rotarRotation::onStart() {
  speed = kStartSpeed;  // whatever the scene held
}

void rotarRotation::onFrame() {
  object().transform().rotate({0.f, 0.f, speed * engine::Time::delta()});
}

void rotarRotation::describe() {
  engine::describeType<rotarRotation>("rotarRotation").field("speed", &rotarRotation::speed);
}

}  // namespace game
