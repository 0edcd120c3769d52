#pragma once
// The SDL devices behind the pads and the accelerometer, opened as they come and go.
#include <SDL.h>

namespace input::devices {

void controllerAdded(int deviceIndex);
void controllerRemoved(SDL_JoystickID instance);
bool isAccelerometer(SDL_SensorID instance);  // also for one SDL does not know (tests)

}  // namespace input::devices
