#pragma once
// The SDL2_mixer sound device. SDL_mixer has no pitch per channel, so the device plays our own
// mixer through its music hook rather than its channels.
#include <memory>
#include <string>

#include "platform/audio/mixer.h"

namespace audio::sdl {

// The mixer the device now renders from its thread, starting at `masterGain`; or null with the
// reason in `error`.
std::unique_ptr<Mixer> openDevice(float masterGain, std::string* error);
void closeDevice();            // stops the device thread; the mixer may then be freed
std::string describeDevice();  // "pulseaudio, 44100 Hz, 2 channels"

}  // namespace audio::sdl
