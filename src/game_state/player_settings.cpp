/*
 * Reads the player's settings through one range-keeping helper and turns raw steering and tilt
 * into demands within -1..1. Nothing is cached here, so steering follows a changed setting at the
 * next call, while volumes reach the mix only through ApplyVolumes.
 */
#include "game_state/player_settings.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio.h"
#include "platform/engine/settings_store.h"

namespace game::player {
namespace {

float Read(std::string_view key, float fallback, float lo, float hi) {
  const float v = engine::settings().getFloat(key, fallback);
  // NaN would pass through clamp, so non-finite values take the fallback.
  return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

}  // namespace

float musicVolume() {
  return Read(MusicVolume, kDefaultMusicVolume, 0.f, 1.f);
}
float effectsVolume() {
  return Read(EffectsVolume, kDefaultEffectsVolume, 0.f, 1.f);
}
float steeringSensitivity() {
  return Read(SteeringSensitivity, 1.f, 0.5f, 2.f);
}
bool leftHanded() {
  return engine::settings().getInt(LeftHanded, 0) == 1;
}

float ShapeSteer(float steer) {
  return std::clamp(steer * steeringSensitivity(), -1.f, 1.f);
}

float TiltSteer(float tiltX) {
  const float zero = Read(TiltZero, 0.f, -1.f, 1.f);
  const float neutral = Read(TiltNeutralZone, 0.f, 0.f, 0.5f);
  const float strength = Read(TiltStrength, 1.f, 0.5f, 3.f);
  const float v = tiltX - zero;
  // The division makes the response grow from 0 at the zone's edge: neutral 0.2 and v = 0.6 give
  // 0.4 / 0.8 = 0.5.
  const float beyond = std::max(std::fabs(v) - neutral, 0.f) / (1.f - neutral);
  return std::clamp(std::copysign(beyond, v) * strength, -1.f, 1.f);
}

void ApplyVolumes() {
  audio::Mix::setMusicVolume(musicVolume());
  audio::Mix::setEffectsVolume(effectsVolume());
}

}  // namespace game::player
