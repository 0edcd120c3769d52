#pragma once
// A sound as PCM: mono float samples in -1..1 at its own rate. Looping clips join end to start
// without a step.
#include <cstddef>
#include <string>
#include <vector>

namespace audio {

struct Clip {
  std::string name;
  std::vector<float> samples;
  int sampleRate = 44100;
  bool loops = false;      // made to repeat seamlessly (engine, music)
  std::size_t frames = 0;  // the length, also where `samples` is left empty (a silent back-end)

  double seconds() const { return double(frames) / sampleRate; }
};

}  // namespace audio
