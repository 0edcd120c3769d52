#pragma once
// The player's own settings (the settings screen): volumes, steering, the left-handed layout and
// the tilt calibration. Stored under keys of our own, all prefixed "settings."; every read is
// kept within its range, so a damaged value plays as the nearest sane one.
#include <string_view>

namespace game::player {

// Floats
inline constexpr std::string_view MusicVolume = "settings.musicVolume";                  // 0..1
inline constexpr std::string_view EffectsVolume = "settings.effectsVolume";              // 0..1
inline constexpr std::string_view SteeringSensitivity = "settings.steeringSensitivity";  // 0.5..2
inline constexpr std::string_view TiltZero = "settings.tiltZero";  // the x read when level, -1..1
inline constexpr std::string_view TiltNeutralZone = "settings.tiltNeutralZone";  // 0..0.5
inline constexpr std::string_view TiltStrength = "settings.tiltStrength";        // 0.5..3
// Integers
inline constexpr std::string_view LeftHanded = "settings.leftHanded";  // 1: pedals on the left
inline constexpr std::string_view HintsShown = "settings.hintsShown";  // 1: first-drive hints seen

inline constexpr float kDefaultMusicVolume = 0.8f;
inline constexpr float kDefaultEffectsVolume = 1.f;

float musicVolume();
float effectsVolume();
float steeringSensitivity();
bool leftHanded();

// A steering demand (-1..1) as the sensitivity shapes it.
float ShapeSteer(float steer);
// The device's tilt x as a steering demand: from the calibrated level pose, nothing inside the
// neutral zone, then scaled by the strength, within -1..1.
float TiltSteer(float tiltX);
// Hands the stored volumes to the sound mix.
void ApplyVolumes();

}  // namespace game::player
