/*
 * Registers FadeCompleted under the same name that Fade sends as its last step; the two names must
 * stay equal.
 */
#include "fx/destroy_on_fade_completion.h"

#include "platform/engine/engine.h"

namespace game {

void DestroyOnFadeCompletion::FadeCompleted() {
  engine::destroy(object());
}

void DestroyOnFadeCompletion::describe() {
  engine::describeType<DestroyOnFadeCompletion>("DestroyOnFadeCompletion")
      .op("FadeCompleted", &DestroyOnFadeCompletion::FadeCompleted);
}

}  // namespace game
