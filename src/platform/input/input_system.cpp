#include "platform/input/input_system.h"

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/input/sdl_events.h"

namespace input {

void handleSdlEvent(const SDL_Event& event) {
  sdl::keep(event);
}

void InputSystem::beforeFrame(engine::Engine& engine) {
  beginFrame();
  sdl::applyKept();
  stepTiltKeys(engine.clock().unscaledDelta);
}

}  // namespace input
