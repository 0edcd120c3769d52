#include "platform/audio/sdl_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace audio::sdl {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;  // about 23 ms of latency

bool gOpen = false;

void renderHook(void* mixer, Uint8* stream, int bytes) {
  const int frames = bytes / int(sizeof(float) * kChannels);
  static_cast<Mixer*>(mixer)->render(reinterpret_cast<float*>(stream), frames, kChannels);
}

}  // namespace

std::unique_ptr<Mixer> openDevice(float masterGain, std::string* error) {
  if (gOpen) closeDevice();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    *error = SDL_GetError();
    return nullptr;
  }
  if (SDL_GetNumAudioDevices(0) == 0) {
    *error = "no output device";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // No allowed changes: SDL converts to the hardware, so the hook always gets float stereo.
  if (Mix_OpenAudioDevice(kRate, AUDIO_F32SYS, kChannels, kBufferFrames, nullptr, 0) != 0) {
    *error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  auto mixer = std::make_unique<Mixer>(kRate, masterGain);
  Mix_HookMusic(renderHook, mixer.get());
  gOpen = true;
  return mixer;
}

void closeDevice() {
  if (!gOpen) return;
  Mix_HookMusic(nullptr, nullptr);  // waits for a render under way
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gOpen = false;
}

std::string describeDevice() {
  const char* driver = SDL_GetCurrentAudioDriver();
  return std::string(driver ? driver : "?") + ", " + std::to_string(kRate) + " Hz, " +
         std::to_string(kChannels) + " channels";
}

}  // namespace audio::sdl
