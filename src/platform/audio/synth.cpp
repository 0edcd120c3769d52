/*
 * Builds clips by adding tones and filtered noise into a sample buffer. addTone and addNoise
 * compute one sample at a time, shape it with a shared envelope and mix it in through Track::add,
 * so layers may overlap in any order. Track::finish comes last: it scales the sum to the wanted
 * peak and moves the samples out into the clip.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audio::synth {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

// Multiplies three gains, each 1 when its parameter is off. With a length of 0.1, an attack of
// 0.005 and a release of 0.03, the attack gain is 0.5 at 0.0025 s and the release gain is 0.5 at
// 0.085 s.
float envelope(double t, double length, float attack, float release, float decay) {
  double a = attack > 0.f && t < attack ? t / attack : 1.0;
  double d = decay > 0.f ? std::exp(-decay * std::max(0.0, t - attack)) : 1.0;
  double r = release > 0.f && t > length - release ? (length - t) / release : 1.0;
  return float(a * d * std::max(0.0, r));
}

// Softens the step of a square or saw so that high notes do not alias into hiss.
double polyBlep(double t, double dt) {
  // Within one sample step after the wrap the correction climbs from -1 to 0; in the step before
  // it, from 0 to 1. A saw at phase 0 thus gives -1 + 1 = 0, the middle of its jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double waveAt(Wave w, double phase, double dt) {
  switch (w) {
    case Wave::Sine:
      return std::sin(kTau * phase);
    case Wave::Triangle:
      return 1.0 - 4.0 * std::abs(phase - 0.5);
    case Wave::Square: {
      double v = phase < 0.5 ? 1.0 : -1.0;
      return v + polyBlep(phase, dt) - polyBlep(std::fmod(phase + 0.5, 1.0), dt);
    }
    case Wave::Saw:
      return 2.0 * phase - 1.0 - polyBlep(phase, dt);
  }
  return 0.0;
}

double glide(double from, double to, double fraction) {
  // Equal times give equal pitch ratios: from 400 to 100 Hz, the halfway point is 200 Hz, not 250.
  return to > 0.0 ? from * std::pow(to / from, fraction) : from;
}

}  // namespace

double noteHz(int midiNote) {
  return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

Track::Track(double seconds, bool loops) : samples_(lengthOf(seconds), 0.f), loops_(loops) {}

std::size_t Track::lengthOf(double seconds) {
  return std::size_t(std::lround(seconds * kRate));
}

void Track::add(long index, float value) {
  const long n = long(samples_.size());
  if (n == 0) return;
  // The remainder of a negative index is negative in C++, hence the second step: -1 in a loop of
  // 100 samples becomes 99.
  if (loops_) index = ((index % n) + n) % n;
  if (index >= 0 && index < n) samples_[std::size_t(index)] += value;
}

Clip Track::finish(std::string name, float peak) && {
  float loudest = 0.f;
  for (float s : samples_) loudest = std::max(loudest, std::abs(s));
  if (loudest > 0.f)
    for (float& s : samples_) s *= peak / loudest;
  // Read before samples_ is moved from in the next statement, where the size would no longer be
  // dependable.
  const std::size_t frames = samples_.size();
  return Clip{std::move(name), std::move(samples_), kRate, loops_, frames};
}

void addTone(Track& track, const Tone& tone) {
  const long first = std::lround(tone.start * kRate);
  const long count = std::lround(tone.length * kRate);
  double phase = 0.0;
  for (long i = 0; i < count; ++i) {
    const double t = double(i) / kRate;
    double hz = glide(tone.hz, tone.hzEnd, t / tone.length);
    if (tone.vibratoSemitones != 0.f)
      hz *= std::pow(2.0, tone.vibratoSemitones / 12.0 * std::sin(kTau * tone.vibratoHz * t));
    const double dt = hz / kRate;
    const double v = waveAt(tone.wave, phase, dt);
    track.add(first + i, float(v) * tone.amp *
                             envelope(t, tone.length, tone.attack, tone.release, tone.decay));
    // Phase is accumulated rather than computed from t, so a glide or vibrato changes the pitch
    // without a jump in the wave.
    phase += dt;
    phase -= std::floor(phase);
  }
}

void addNoise(Track& track, const Noise& noise) {
  const long first = std::lround(noise.start * kRate);
  const long count = std::lround(noise.length * kRate);
  // A zero state would stay zero through every shift and xor, leaving a constant instead of noise.
  unsigned state = noise.seed ? noise.seed : 1u;
  double ic1 = 0.0, ic2 = 0.0;  // the filter's two integrators
  const double k = 1.0 / std::max(0.1f, noise.resonance);
  for (long i = 0; i < count; ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const double in = double(state) / 2147483648.0 - 1.0;
    const double t = double(i) / kRate;
    // Held below half the sample rate, where the tangent on the next line would blow up.
    const double hz = std::min(glide(noise.hz, noise.hzEnd, t / noise.length), kRate * 0.45);
    const double g = std::tan(std::numbers::pi * hz / kRate);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double v3 = in - ic2;
    const double v1 = a1 * ic1 + g * a1 * v3;
    const double v2 = ic2 + g * v1;
    // Both integrators are updated only after v1 and v2 have been computed from their old values.
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    const double out = noise.band == Band::Low    ? v2
                       : noise.band == Band::Pass ? v1
                                                  : in - k * v1 - v2;
    track.add(first + i, float(out) * noise.amp *
                             envelope(t, noise.length, noise.attack, noise.release, noise.decay));
  }
}

}  // namespace audio::synth
