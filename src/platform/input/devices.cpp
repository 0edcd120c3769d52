/*
 * Opens SDL's game controllers and accelerometers and holds their handles, keyed by instance id.
 * openDevices() starts the subsystems and picks up what is already plugged in; controllerAdded()
 * and controllerRemoved() follow later changes to the pads. closeDevices() releases everything,
 * after which openDevices() can start again.
 */
#include "platform/input/devices.h"

#include <map>
#include <string>

#include "platform/engine/log.h"
#include "platform/input/input_system.h"
#include "platform/input/pads.h"

namespace input {
namespace {

std::map<SDL_JoystickID, SDL_GameController*> gControllers;
std::map<SDL_SensorID, SDL_Sensor*> gAccelerometers;
bool gOpen = false;

constexpr Uint32 kSubsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR;

std::string nameOr(const char* name) {
  return name ? name : "unnamed";
}

}  // namespace

namespace devices {

void controllerAdded(int deviceIndex) {
  if (!gOpen || !SDL_IsGameController(deviceIndex)) return;
  // A device index shifts as devices come and go; the instance id stays with one connection, so
  // the map uses that.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (gControllers.count(id)) return;  // SDL announces the pads present at start-up too
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    engine::log(std::string("input: a pad could not be opened: ") + SDL_GetError());
    return;
  }
  gControllers[id] = pad;
  engine::log("input: pad connected: " + nameOr(SDL_GameControllerName(pad)));
}

void controllerRemoved(SDL_JoystickID instance) {
  auto it = gControllers.find(instance);
  if (it == gControllers.end()) return;
  // The name belongs to the open handle, so it is read before the close.
  engine::log("input: pad disconnected: " + nameOr(SDL_GameControllerName(it->second)));
  SDL_GameControllerClose(it->second);
  gControllers.erase(it);
}

bool isAccelerometer(SDL_SensorID instance) {
  if (gAccelerometers.count(instance)) return true;
  SDL_Sensor* s = SDL_WasInit(SDL_INIT_SENSOR) ? SDL_SensorFromInstanceID(instance) : nullptr;
  // A sensor SDL cannot find counts as an accelerometer; only one known to be of another type is
  // refused.
  return !s || SDL_SensorGetType(s) == SDL_SENSOR_ACCEL;
}

}  // namespace devices

bool openDevices(std::string* error) {
  if (gOpen) return true;
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  // Must be set before the pads are added below: controllerAdded() returns at once while it is
  // false.
  gOpen = true;
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
    if (SDL_Sensor* s = SDL_SensorOpen(i)) {
      gAccelerometers[SDL_SensorGetInstanceID(s)] = s;
      engine::log("input: accelerometer: " + nameOr(SDL_SensorGetName(s)));
    }
  }
  for (int i = 0; i < SDL_NumJoysticks(); ++i) devices::controllerAdded(i);
  return true;
}

void closeDevices() {
  if (!gOpen) return;
  for (auto& [id, pad] : gControllers) {
    pads::remove(id);
    SDL_GameControllerClose(pad);
  }
  gControllers.clear();
  for (auto& [id, sensor] : gAccelerometers) SDL_SensorClose(sensor);
  gAccelerometers.clear();
  // Comes after the closes, because the handles need their subsystems still running.
  SDL_QuitSubSystem(kSubsystems);
  gOpen = false;
}

}  // namespace input
