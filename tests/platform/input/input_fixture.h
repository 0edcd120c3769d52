/*
 * Lets a test drive the input code with no window or device: a builder fills in an SDL_Event,
 * frameWith() feeds a list of them to the input code and runs one engine frame, and the test then
 * reads the resulting state. The input state and the screen size live outside the fixture, so it
 * sets both when a test starts and again when it ends. Fields that a builder leaves alone stay
 * zero.
 */
#pragma once
// A headless engine with the input subsystem, and hand-made SDL events to feed it.
#include <SDL.h>

#include "platform/engine/screen.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "support/engine_fixture.h"

namespace input_testing {

class InputFixture : public testing_support::EngineFixture {
 protected:
  InputFixture() {
    input::reset();
    engine::Screen::setSize(800, 600);
    engine->addSubsystem(&system);
  }
  ~InputFixture() override {
    // The engine comes from the base class and outlives system, so system must be taken out before
    // this member is destroyed.
    engine->removeSubsystem(&system);
    input::reset();
    engine::Screen::setSize(1920, 1080);
  }
  // The events arrive as the window's pump would hand them over, then the frame runs.
  void frameWith(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& e : events) input::handleSdlEvent(e);
    frames(1);
  }

  input::InputSystem system;
};

inline SDL_Event key(SDL_Scancode code, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

inline SDL_Event mouseButton(int x, int y, bool down, Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

inline SDL_Event mouseMotion(int x, int y, int dx, int dy, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  return e;
}

// SDL gives touch positions as fractions of the window, 0 to 1 from the top left, not as pixels.
inline SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 3) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

inline SDL_Event padButton(SDL_JoystickID pad, SDL_GameControllerButton b, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = pad;
  e.cbutton.button = Uint8(b);
  return e;
}

inline SDL_Event padAxis(SDL_JoystickID pad, SDL_GameControllerAxis a, float value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = Uint8(a);
  // Takes -1 to 1: 0.5 becomes 16383, while a value well past 1 would not fit in a Sint16.
  e.caxis.value = Sint16(value * 32767.f);
  return e;
}

// On removal SDL puts the pad's instance id in which, the same id its button and axis events
// carry.
inline SDL_Event padRemoved(SDL_JoystickID pad) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERDEVICEREMOVED;
  e.cdevice.which = pad;
  return e;
}

inline SDL_Event accelerometer(float x, float y, float z) {
  SDL_Event e{};
  e.type = SDL_SENSORUPDATE;
  e.sensor.which = 9;
  e.sensor.data[0] = x;
  e.sensor.data[1] = y;
  e.sensor.data[2] = z;
  return e;
}

}  // namespace input_testing
