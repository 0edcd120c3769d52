#pragma once
// Mixes the playing voices into an output buffer. Each voice reads its clip at its own speed, so
// a loop's pitch can follow the game while it plays. Thread-safe: the sound device's thread
// renders while the game starts and stops voices.
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/clip.h"

namespace audio {

using VoiceId = std::uint32_t;  // 0 is no voice; ids are never reused in a run

class Mixer {
 public:
  static constexpr int kMaxVoices = 32;
  static constexpr int kFadeFrames = 128;  // about 3 ms: stops and volume jumps without a click

  explicit Mixer(int outputRate, float masterGain = 1.f);

  // 0 when all voices are taken by loops; otherwise the oldest one-shot gives way.
  VoiceId play(const Clip& clip, float volume, float pitch, bool loop);
  void stop(VoiceId id);  // silent within kFadeFrames; not playing from now on
  void set(VoiceId id, float volume, float pitch);
  bool playing(VoiceId id) const;        // false once stopped or run to its end
  const Clip* clipOf(VoiceId id) const;  // null unless playing
  int playingCount() const;
  struct VoiceView {
    const Clip* clip;
    float volume, pitch;
    bool loop;
  };
  std::vector<VoiceView> playingVoices() const;  // oldest first
  void setMasterGain(float gain);  // reached within kFadeFrames, playing voices included
  float masterGain() const;        // what it is heading for
  void render(float* out, int frames, int channels);  // overwrites `out`, interleaved
  // Plays `frames` with no output, as render would in time: for a back-end that no one hears.
  // Reads only each clip's length, so its clips need no samples.
  void advance(int frames);
  int outputRate() const { return rate_; }

 private:
  struct Voice {
    VoiceId id;
    const Clip* clip;
    double position;  // in clip samples
    float volume, pitch;
    float gain;  // follows `volume`, or 0 once stopping
    bool loop;
    bool stopping;
  };
  void renderVoice(Voice& v, int frames, bool& finished);

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  std::vector<float> mix_;
  int rate_;
  float masterTarget_ = 1.f;
  float master_ = 1.f;
};

}  // namespace audio
