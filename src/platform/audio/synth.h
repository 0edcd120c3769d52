#pragma once
// Small building blocks for the synthesized clips: tones with envelopes and glides, filtered
// noise, and a track that wraps what runs past its end when it is a loop.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/audio/clip.h"

namespace audio::synth {

inline constexpr int kRate = 44100;

double noteHz(int midiNote);  // 69 = A4 = 440 Hz

enum class Wave { Sine, Triangle, Square, Saw };

class Track {
 public:
  Track(double seconds, bool loops);
  static std::size_t lengthOf(double seconds);  // in samples, as the constructor makes it
  void add(long index, float value);  // outside the track: wrapped for a loop, else dropped
  std::size_t size() const { return samples_.size(); }
  Clip finish(std::string name, float peak) &&;  // scaled so the loudest sample is `peak`

 private:
  std::vector<float> samples_;
  bool loops_;
};

struct Tone {
  double start = 0.0, length = 0.1;  // seconds
  double hz = 440.0, hzEnd = 0.0;    // hzEnd > 0: an exponential glide over the length
  float amp = 0.5f;
  Wave wave = Wave::Sine;
  float attack = 0.005f, release = 0.03f;  // linear ramps inside the length
  float decay = 0.f;                       // exponential fall (per second) after the attack
  float vibratoHz = 0.f, vibratoSemitones = 0.f;
};
void addTone(Track& track, const Tone& tone);

enum class Band { Low, Pass, High };
struct Noise {
  double start = 0.0, length = 0.1;
  float amp = 0.3f;
  Band band = Band::Pass;
  double hz = 1000.0, hzEnd = 0.0;  // filter centre, with an optional glide
  float resonance = 0.7f;           // the filter's Q
  float attack = 0.005f, release = 0.03f, decay = 0.f;
  unsigned seed = 1;
};
void addNoise(Track& track, const Noise& noise);

}  // namespace audio::synth
