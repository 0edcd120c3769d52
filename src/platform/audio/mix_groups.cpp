/*
 * Holds the two group volumes and picks one by the clip's name; sources read the result through
 * volumeOf.
 */
#include <algorithm>
#include <cmath>

#include "platform/audio/audio.h"

namespace audio::Mix {
namespace {

float gMusic = 1.f;
float gEffects = 1.f;

float clampVolume(float v) {
  // NaN and either infinity become 1, so a bad value gives full volume, not silence.
  return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 1.f;
}

}  // namespace

void setMusicVolume(float v) {
  gMusic = clampVolume(v);
}
void setEffectsVolume(float v) {
  gEffects = clampVolume(v);
}
float musicVolume() {
  return gMusic;
}
float effectsVolume() {
  return gEffects;
}

bool isMusic(std::string_view clip) {
  return clip.ends_with("_music");
}

float volumeOf(std::string_view clip) {
  return isMusic(clip) ? gMusic : gEffects;
}

}  // namespace audio::Mix
