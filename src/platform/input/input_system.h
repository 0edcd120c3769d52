#pragma once
// Wiring the devices into the input state (input.h). The window hands every SDL event to
// handleSdlEvent, which keeps it; InputSystem's beforeFrame then begins the frame and applies
// what was kept, so no edge is lost whichever of the two runs first. Register InputSystem after
// the window to see events in the frame they arrive. Main thread only.
#include <string>

#include "platform/engine/subsystem.h"

union SDL_Event;

namespace input {

class InputSystem : public engine::Subsystem {
 public:
  // beginFrame(), the kept events in order, then the tilt keys by the frame's real time.
  void beforeFrame(engine::Engine& engine) override;
};

void handleSdlEvent(const SDL_Event& event);  // kept for the next beforeFrame

// Pads (hot-plugged from then on) and the accelerometer where the device has one. False, with
// SDL's reason, when its controller and sensor support cannot start.
bool openDevices(std::string* error);
void closeDevices();  // what the pads held goes up

}  // namespace input
