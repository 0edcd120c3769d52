/*
 * Cycles an image through four pictures as an engine routine. Starting or showing the object
 * starts Loop, which sleeps between pictures and runs until the engine ends it.
 */
#include "level/flame_animation.h"

#include "platform/engine/type_registry.h"

namespace game {

void FlameAnimation::onStart() {
  time = 0.03f;
  started_ = true;
  startRoutine(Loop());
}

// Hiding the object ends its routines; the loop picks up again when it is shown.
void FlameAnimation::onEnabled() {
  // Does nothing until onStart has run, so the first showing cannot start a second loop beside
  // onStart's.
  if (started_) startRoutine(Loop());
}

engine::Routine FlameAnimation::Loop() {
  const std::string* frames[] = {&flame1, &flame2, &flame3, &flame4};
  for (;;) {
    // Five waits of 0.03 s make one cycle of about 0.15 s, the first with the image off.
    co_await engine::waitSeconds(time);
    for (std::size_t i = 0; i < 4; ++i) {
      // Fetched again after each wait, because the image may have gone meanwhile.
      if (ui::Image* img = Flame.get()) {
        if (i == 0) img->setEnabled(true);
        img->picture = *frames[i];
      }
      co_await engine::waitSeconds(time);
    }
    if (ui::Image* img = Flame.get()) img->setEnabled(false);
  }
}

void FlameAnimation::describe() {
  engine::describeType<FlameAnimation>("FlameAnimation")
      .field("flame1", &FlameAnimation::flame1)
      .field("flame2", &FlameAnimation::flame2)
      .field("flame3", &FlameAnimation::flame3)
      .field("flame4", &FlameAnimation::flame4)
      .field("Flame", &FlameAnimation::Flame);
}

}  // namespace game
