/*
 * Sets the time scale to 1 at start, then halves it on a frame that finds exactly 1, leaving other
 * values alone.
 */
#include "fx/slowmotiontest.h"

#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"

namespace game {

void slowmotiontest::onStart() {
  engine::Time::setTimeScale(1.f);
}

void slowmotiontest::onFrame() {
  if (engine::Time::timeScale() == 1.f) engine::Time::setTimeScale(kSlowScale);
}

void slowmotiontest::describe() {
  engine::describeType<slowmotiontest>("slowmotiontest");
}

}  // namespace game
