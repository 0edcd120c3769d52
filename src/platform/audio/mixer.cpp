/*
 * Keeps a list of voices, each with a position in a clip and a gain, and moves them on by render,
 * which produces sound, or by advance, which does only the arithmetic. Play, stop and set change
 * the list or its targets under the mutex; gains then follow as frames pass. A stopped voice stays
 * listed until a later render or advance removes it. Clips are held by pointer and must outlive
 * their voices.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace audio {
namespace {

// Shared by all mixers, so an id from one cannot match a voice in another.
std::atomic<VoiceId> gNextId{1};

float approach(float current, float target) {
  constexpr float kStep = 1.f / Mixer::kFadeFrames;
  return current + std::clamp(target - current, -kStep, kStep);
}

}  // namespace

Mixer::Mixer(int outputRate, float masterGain)
    : rate_(outputRate), masterTarget_(masterGain), master_(masterGain) {
  voices_.reserve(kMaxVoices);
  mix_.resize(4096);
}

VoiceId Mixer::play(const Clip& clip, float volume, float pitch, bool loop) {
  std::lock_guard lock(mutex_);
  auto live = [](const Voice& v) { return !v.stopping; };
  // Fading voices are not counted, so the list can briefly hold more than kMaxVoices.
  if (std::count_if(voices_.begin(), voices_.end(), live) >= kMaxVoices) {
    // Voices are appended in order of starting, so the first match is the oldest.
    auto oldest = std::find_if(voices_.begin(), voices_.end(),
                               [](const Voice& v) { return !v.stopping && !v.loop; });
    if (oldest == voices_.end()) return 0;
    oldest->stopping = true;
  }
  const VoiceId id = gNextId++;
  // The gain starts at the full volume, so the clip's own attack is heard without a fade-in.
  voices_.push_back({id, &clip, 0.0, volume, pitch, volume, loop, false});
  return id;
}

void Mixer::stop(VoiceId id) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.id == id) v.stopping = true;
}

void Mixer::set(VoiceId id, float volume, float pitch) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.id == id && !v.stopping) {
      v.volume = volume;
      v.pitch = pitch;
    }
}

bool Mixer::playing(VoiceId id) const {
  return clipOf(id) != nullptr;
}

const Clip* Mixer::clipOf(VoiceId id) const {
  if (id == 0) return nullptr;
  std::lock_guard lock(mutex_);
  for (const Voice& v : voices_)
    if (v.id == id && !v.stopping) return v.clip;
  return nullptr;
}

std::vector<Mixer::VoiceView> Mixer::playingVoices() const {
  std::lock_guard lock(mutex_);
  std::vector<VoiceView> out;
  for (const Voice& v : voices_)
    if (!v.stopping) out.push_back({v.clip, v.volume, v.pitch, v.loop});
  return out;
}

int Mixer::playingCount() const {
  std::lock_guard lock(mutex_);
  return int(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.stopping; }));
}

void Mixer::setMasterGain(float gain) {
  std::lock_guard lock(mutex_);
  masterTarget_ = gain;
}

float Mixer::masterGain() const {
  std::lock_guard lock(mutex_);
  return masterTarget_;
}

// Call with the mutex held. It adds to the mix, so render must clear that first.
void Mixer::renderVoice(Voice& v, int frames, bool& finished) {
  const std::vector<float>& s = v.clip->samples;
  const double n = double(s.size());
  // Clip samples per output frame: a 44100 Hz clip at pitch 2 on a 48000 Hz output moves 1.8375.
  const double step = double(v.pitch) * v.clip->sampleRate / rate_;
  for (int f = 0; f < frames; ++f) {
    if (v.position >= n || (v.stopping && v.gain <= 0.f)) {
      finished = true;
      return;
    }
    const std::size_t i = std::size_t(v.position);
    const float frac = float(v.position - double(i));
    const float a = s[i];
    // The last sample blends towards the first in a loop and towards silence in a one-shot.
    const float b = i + 1 < s.size() ? s[i + 1] : v.loop ? s[0] : 0.f;
    v.gain = approach(v.gain, v.stopping ? 0.f : v.volume);
    mix_[std::size_t(f)] += (a + (b - a) * frac) * v.gain;
    v.position += step;
    // Repeated, since one step may be longer than a very short clip.
    if (v.loop)
      while (v.position >= n) v.position -= n;
  }
}

void Mixer::render(float* out, int frames, int channels) {
  std::lock_guard lock(mutex_);
  if (mix_.size() < std::size_t(frames)) mix_.resize(std::size_t(frames));
  std::fill_n(mix_.begin(), frames, 0.f);
  // The index moves on only when the voice stays, because erasing shifts the next one into its
  // place.
  for (std::size_t k = 0; k < voices_.size();) {
    bool finished = voices_[k].clip->samples.empty();
    if (!finished) renderVoice(voices_[k], frames, finished);
    if (finished)
      voices_.erase(voices_.begin() + std::ptrdiff_t(k));
    else
      ++k;
  }
  for (int f = 0; f < frames; ++f) {
    master_ = approach(master_, masterTarget_);
    // Clamped after summing: two voices at 0.8 add up to 1.6 and come out as 1.
    const float v = std::clamp(mix_[std::size_t(f)] * master_, -1.f, 1.f);
    for (int c = 0; c < channels; ++c) out[f * channels + c] = v;
  }
}

void Mixer::advance(int frames) {
  std::lock_guard lock(mutex_);
  const double fade = kFadeFrames;
  // The fade of the whole block at once: 64 frames move a gain by up to 0.5, as 64 calls of
  // approach would.
  const float moved = float(frames / fade);
  auto follow = [moved](float current, float target) {
    return current < target ? std::min(target, current + moved) : std::max(target, current - moved);
  };
  std::erase_if(voices_, [&](Voice& v) {
    const double n = double(v.clip->frames);
    if (n <= 0.0) return true;
    const double step = double(v.pitch) * v.clip->sampleRate / rate_;
    // A stopping voice is gone once its fade is; a one-shot once it has read its clip.
    if (v.stopping && std::ceil(double(v.gain) * fade) <= frames) return true;
    if (!v.loop && step > 0.0 && std::ceil((n - v.position) / step) <= frames) return true;
    v.gain = follow(v.gain, v.stopping ? 0.f : v.volume);
    v.position += step * frames;
    // A long block can pass the loop's end several times, so the remainder is taken.
    if (v.loop) v.position = std::fmod(v.position, n);
    return false;
  });
  master_ = follow(master_, masterTarget_);
}

}  // namespace audio
