/*
 * Turns a source's plain fields into voices run by the detail:: service. Play keeps one voice id,
 * with 0 for none, and PlayOneShot keeps a list of them. While the main voice id is set, onFrame
 * compares the fields and the group volume with the values last sent and passes on changes.
 * Stopping, disabling and destroying all end both kinds of sound.
 */
#include <algorithm>
#include <cmath>

#include "platform/audio/audio.h"
#include "platform/audio/service.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/type_registry.h"

namespace audio {
namespace {

float safeVolume(float v) {
  return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f);
}
float safePitch(float p) {
  return std::isnan(p) ? 1.f : std::clamp(p, 0.05f, 4.f);
}

}  // namespace

bool AudioSource::mayPlay(const std::string& what) const {
  if (activeAndEnabled()) return true;
  engine::log("audio: " + object().path() + ": a switched-off AudioSource cannot play \"" + what +
              "\"");
  return false;
}

void AudioSource::Play() {
  detail::stopVoice(voice_, false);
  // Cleared before the check, so a refused Play leaves no stale id for onFrame to update.
  voice_ = 0;
  if (!mayPlay(clip)) return;
  // The raw fields are stored, not the clamped ones, because onFrame compares raw values: a volume
  // of 3 is sent as 1 and not sent again.
  sentVolume_ = volume;
  sentPitch_ = pitch;
  sentGroup_ = Mix::volumeOf(clip);
  voice_ = detail::startVoice(clip, safeVolume(volume) * sentGroup_, safePitch(pitch), loop);
}

void AudioSource::Stop() {
  detail::stopVoice(voice_, true);
  voice_ = 0;
  for (std::uint32_t id : oneShots_) detail::stopVoice(id, true);
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  return detail::voicePlaying(voice_);
}

void AudioSource::PlayOneShot(const std::string& name, float volumeScale) {
  if (!mayPlay(name)) return;
  // Ended one-shots are dropped here, or the list would grow until Stop.
  std::erase_if(oneShots_, [](std::uint32_t id) { return !detail::voicePlaying(id); });
  // The scale applies before the clamp: volume 0.5 scaled by 3 gives 1, then the group volume
  // multiplies it. onFrame leaves one-shots alone, so this level is final.
  const float v =
      safeVolume(volume * (std::isnan(volumeScale) ? 1.f : volumeScale)) * Mix::volumeOf(name);
  if (std::uint32_t id = detail::startVoice(name, v, safePitch(pitch), false))
    oneShots_.push_back(id);
}

void AudioSource::onStart() {
  if (playOnStart) Play();
}

// Polled rather than set through accessors so that game code can keep writing the fields.
void AudioSource::onFrame() {
  if (voice_ == 0) return;
  const float group = Mix::volumeOf(clip);
  if (volume == sentVolume_ && pitch == sentPitch_ && group == sentGroup_) return;
  sentVolume_ = volume;
  sentPitch_ = pitch;
  sentGroup_ = group;
  detail::updateVoice(voice_, safeVolume(volume) * group, safePitch(pitch));
}

void AudioSource::onDisabled() {
  Stop();
}
void AudioSource::onDestroyed() {
  Stop();
}

void registerTypes() {
  engine::describeType<AudioSource>("AudioSource")
      .field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("pitch", &AudioSource::pitch)
      .field("loop", &AudioSource::loop)
      .field("playOnStart", &AudioSource::playOnStart)
      .op("Play", &AudioSource::Play)
      .op("Stop", &AudioSource::Stop);
}

}  // namespace audio
