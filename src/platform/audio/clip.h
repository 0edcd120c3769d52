#pragma once
// A sound as PCM: mono float samples in -1..1 at its own rate. Looping clips join end to start
// without a step.
#include <string>
#include <vector>

namespace audio {

struct Clip {
  std::string name;
  std::vector<float> samples;
  int sampleRate = 44100;
  bool loops = false;  // made to repeat seamlessly (engine, music)

  double seconds() const { return double(samples.size()) / sampleRate; }
};

}  // namespace audio
