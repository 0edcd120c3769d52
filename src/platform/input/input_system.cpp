/*
 * Passes window events on to be kept and, once per frame, feeds either those or a replay's device
 * events into the input state, with the tilt keys stepped last.
 */
#include "platform/input/input_system.h"

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/input/replay.h"
#include "platform/input/sdl_events.h"

namespace input {

void handleSdlEvent(const SDL_Event& event) {
  sdl::keep(event);
}

void InputSystem::beforeFrame(engine::Engine& engine) {
  beginFrame();
  replay::setPhase(replay::Phase::Devices);
  if (replay::replayingFrame()) {
    sdl::forget();  // a replay plays what was recorded, not the devices
    replay::applyDevices();
  } else {
    sdl::applyKept();
  }
  replay::setPhase(replay::Phase::Late);
  stepTiltKeys(engine.clock().unscaledDelta);
}

}  // namespace input
