#pragma once
// The process's sound service behind AudioSource and Listener: the clips, one mixer and the
// back-end that plays it. Main thread only (the mixer itself is thread-safe).
#include <string_view>

#include "platform/audio/mixer.h"

namespace audio::detail {

// Logs and returns 0 for an unknown clip. Starts the null back-end if audio was never started.
VoiceId startVoice(std::string_view clip, float volume, float pitch, bool loop);
void stopVoice(VoiceId id, bool record);  // record: "stop clip" when it was still playing
bool voicePlaying(VoiceId id);
void updateVoice(VoiceId id, float volume, float pitch);

Mixer& mixerForTests();  // the running mixer (the null back-end's if none is running)
void catchUpForTests();  // the null back-end plays up to the engine's real-time clock

}  // namespace audio::detail
