#include "platform/audio/sdl_device.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <SDL_mixer.h>
#endif

namespace audio::sdl {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;  // about 23 ms of latency

bool gOpen = false;
#ifdef __EMSCRIPTEN__
SDL_AudioDeviceID gDevice = 0;
#else
// SDL2_mixer, opened on first use and kept: the few entry points the device needs.
struct MixerLibrary {
  decltype(&Mix_OpenAudioDevice) openAudioDevice = nullptr;
  decltype(&Mix_HookMusic) hookMusic = nullptr;
  decltype(&Mix_CloseAudio) closeAudio = nullptr;
};

const MixerLibrary* mixerLibrary(std::string* error) {
  static const MixerLibrary library = [] {
    MixerLibrary l;
    void* so = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
    if (!so) return l;
    l.openAudioDevice =
        reinterpret_cast<decltype(l.openAudioDevice)>(SDL_LoadFunction(so, "Mix_OpenAudioDevice"));
    l.hookMusic = reinterpret_cast<decltype(l.hookMusic)>(SDL_LoadFunction(so, "Mix_HookMusic"));
    l.closeAudio = reinterpret_cast<decltype(l.closeAudio)>(SDL_LoadFunction(so, "Mix_CloseAudio"));
    return l;
  }();
  if (library.openAudioDevice && library.hookMusic && library.closeAudio) return &library;
  *error = std::string("SDL2_mixer could not be loaded: ") + SDL_GetError();
  return nullptr;
}
#endif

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
  auto mixer = std::make_unique<Mixer>(kRate, masterGain);
#ifdef __EMSCRIPTEN__
  // The browser has SDL2 but no SDL2_mixer: our mix goes straight to the device, whose callback
  // the page's audio context calls between frames (there are no threads).
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = kBufferFrames;
  want.callback = renderHook;
  want.userdata = mixer.get();
  gDevice = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (gDevice == 0) {
    *error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(gDevice, 0);
#else
  const MixerLibrary* mix = mixerLibrary(error);
  if (!mix) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // No allowed changes: SDL converts to the hardware, so the hook always gets float stereo.
  if (mix->openAudioDevice(kRate, AUDIO_F32SYS, kChannels, kBufferFrames, nullptr, 0) != 0) {
    *error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  mix->hookMusic(renderHook, mixer.get());
#endif
  gOpen = true;
  return mixer;
}

void closeDevice() {
  if (!gOpen) return;
#ifdef __EMSCRIPTEN__
  SDL_CloseAudioDevice(gDevice);
  gDevice = 0;
#else
  std::string unused;
  if (const MixerLibrary* mix = mixerLibrary(&unused)) {
    mix->hookMusic(nullptr, nullptr);  // waits for a render under way
    mix->closeAudio();
  }
#endif
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gOpen = false;
}

std::string describeDevice() {
  const char* driver = SDL_GetCurrentAudioDriver();
  return std::string(driver ? driver : "?") + ", " + std::to_string(kRate) + " Hz, " +
         std::to_string(kChannels) + " channels";
}

}  // namespace audio::sdl
