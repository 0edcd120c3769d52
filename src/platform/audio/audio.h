#pragma once
// Sound: audio sources on scene objects playing named clips, and the listener's volume. Clips
// are synthesized when first played on a sound device ("click", "coin", "diamond", "pop", "nitro",
// "engine", "level_complete", "level_fail", "menu_music", "dance_music", "police_whistle"; the
// bus's "horn", "skid" and "nitro_loop" loops, "hit" and "fall").
// Headless, or with no sound device, a null back-end plays in silence (in step with the engine's
// real-time clock) and records what was played.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"

namespace audio {

class AudioSource : public engine::Behaviour {
 public:
  std::string clip;
  float volume = 1.f;  // 0..1, followed while playing
  float pitch = 1.f;   // 0.05..4, followed while playing (the engine loop maps speed to it)
  bool loop = false;
  bool playOnStart = false;

  void Play();             // from the start; replaces what it was playing
  void Stop();             // its clip and its one-shots
  bool isPlaying() const;  // its clip (not the one-shots)
  void PlayOneShot(const std::string& clip, float volumeScale = 1.f);  // overlaps
  void onStart() override;
  void onFrame() override;
  void onDisabled() override;
  void onDestroyed() override;

 private:
  bool mayPlay(const std::string& what) const;  // logs when switched off or hidden
  std::uint32_t voice_ = 0;
  std::vector<std::uint32_t> oneShots_;
  float sentVolume_ = 1.f, sentPitch_ = 1.f, sentGroup_ = 1.f;
};

// The player's two volume controls, multiplied into every source's volume: music is any clip
// whose name ends in "_music", effects everything else. Both 0..1, 1 at start.
namespace Mix {
void setMusicVolume(float v);
void setEffectsVolume(float v);
float musicVolume();
float effectsVolume();
bool isMusic(std::string_view clip);
float volumeOf(std::string_view clip);  // the group volume `clip` plays under
}  // namespace Mix

namespace Listener {
void setVolume(float v);  // 0..1, process-wide; 0 mutes every sound, playing ones included
float volume();
}  // namespace Listener

// For the app: a sound device when not headless and one opens (true); otherwise the null
// back-end, with a log line saying why. Sounds played before this use the null back-end.
bool startAudio(bool headless);
void stopAudio();
bool deviceOpen();

// What the null back-end heard, for tests: one entry per Play / PlayOneShot, "clip" or
// "clip (loop)"; and "stop clip" for each sound that Stop (or a disable or destroy) cut short.
std::vector<std::string> playedForTests();
void clearPlayedForTests();

void registerTypes();  // AudioSource for scene files

}  // namespace audio
