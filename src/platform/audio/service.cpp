/*
 * Keeps the one mixer that the process's sounds go through, played by a real device when one opens
 * and otherwise by a null back-end that only moves voices on by the engine's real-time clock. The
 * functions that start, stop or query a voice first call catchUp, so that the null mixer stands at
 * the present before it is asked or changed. All of them share the static Service; a voice started
 * before startAudio brings up the null back-end through running().
 */
#include "platform/audio/service.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "platform/audio/audio.h"
#include "platform/audio/clip_bank.h"
#include "platform/audio/sdl_device.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace audio {
namespace {

constexpr int kNullRate = 44100;
constexpr double kMaxCatchUpSeconds = 30.0;  // longer than any one-shot; loops just go on
// What the null back-end played, for tests: only the latest, so that an hours-long headless run
// does not grow a string per coin.
constexpr std::size_t kMaxPlayed = 512;

struct Service {
  // The device thread must not outlive the mixer when the app exits without stopAudio().
  ~Service() {
    // The body runs before the members are destroyed, so the device stops rendering while the
    // mixer still exists.
    if (device) sdl::closeDevice();
  }
  std::unique_ptr<Mixer> mixer;
  bool device = false;
  std::vector<std::string> played;
  std::set<std::string, std::less<>> unknownClips;  // each logged once a start
  // The null back-end's clock: the engine's real time when it last played.
  const engine::Engine* clockEngine = nullptr;
  double clockTime = 0.0;
  double pendingFrames = 0.0;
};

Service& service() {
  static Service s;
  return s;
}

void recordPlayed(Service& s, std::string what) {
  if (s.device) return;
  // At 512 entries the oldest 256 go at once, so the shifting is paid once per 256 records rather
  // than at every one.
  if (s.played.size() == kMaxPlayed)
    s.played.erase(s.played.begin(), s.played.begin() + kMaxPlayed / 2);
  s.played.push_back(std::move(what));
}

std::atomic<float> gListenerVolume{1.f};

void startNull(Service& s) {
  s.mixer = std::make_unique<Mixer>(kNullRate, gListenerVolume);
  s.device = false;
  // With no clock engine, the next catchUp only notes the time and plays nothing for what went
  // before.
  s.clockEngine = nullptr;
}

Mixer& running() {
  Service& s = service();
  if (!s.mixer) startNull(s);
  return *s.mixer;
}

void catchUp(Service& s) {
  if (s.device || !s.mixer) return;
  const engine::Engine* e = engine::Engine::currentOrNull();
  if (!e) return;
  const double now = e->clock().unscaledTime;
  // Another engine, or a clock that went back, gives no usable difference: take the new time as
  // the base and drop the pending part.
  if (e != s.clockEngine || now < s.clockTime) {
    s.clockEngine = e;
    s.clockTime = now;
    s.pendingFrames = 0.0;
    return;
  }
  s.pendingFrames += std::min(now - s.clockTime, kMaxCatchUpSeconds) * s.mixer->outputRate();
  s.clockTime = now;
  // No one hears it: voices only move on, and their clips are never synthesized.
  if (s.pendingFrames >= 1.0) {
    // Only whole frames are played and the fraction is carried over: 0.0101 s at 44100 Hz is
    // 445.41 frames, so 445 play now and 0.41 waits.
    const int n = int(s.pendingFrames);
    s.mixer->advance(n);
    s.pendingFrames -= n;
  }
}

}  // namespace

namespace detail {

VoiceId startVoice(std::string_view clip, float volume, float pitch, bool loop) {
  Service& s = service();
  Mixer& m = running();
  // Play the elapsed time first, or the new voice would be moved on by time from before it began.
  catchUp(s);
  const Clip* c = s.device ? findClip(clip) : findClipShape(clip);
  if (!c) {
    if (s.unknownClips.emplace(clip).second)
      engine::log("audio: no clip named \"" + std::string(clip) + "\"; nothing played");
    return 0;
  }
  const VoiceId id = m.play(*c, volume, pitch, loop);
  if (id == 0) {
    engine::log("audio: every voice is taken by a loop; \"" + c->name + "\" not played");
    return 0;
  }
  recordPlayed(s, loop ? c->name + " (loop)" : c->name);
  return id;
}

void stopVoice(VoiceId id, bool record) {
  Service& s = service();
  if (id == 0 || !s.mixer) return;
  catchUp(s);
  const Clip* c = s.mixer->clipOf(id);
  if (!c) return;
  s.mixer->stop(id);
  if (record) recordPlayed(s, "stop " + c->name);
}

bool voicePlaying(VoiceId id) {
  Service& s = service();
  if (id == 0 || !s.mixer) return false;
  catchUp(s);
  return s.mixer->playing(id);
}

void updateVoice(VoiceId id, float volume, float pitch) {
  if (Service& s = service(); id != 0 && s.mixer) s.mixer->set(id, volume, pitch);
}

Mixer& mixerForTests() {
  return running();
}
void catchUpForTests() {
  catchUp(service());
}

}  // namespace detail

bool startAudio(bool headless) {
  stopAudio();
  Service& s = service();
  s.unknownClips.clear();
  if (!headless) {
    std::string why;
    if (auto mixer = sdl::openDevice(gListenerVolume, &why)) {
      s.mixer = std::move(mixer);
      s.device = true;
      engine::log("audio: " + sdl::describeDevice());
      return true;
    }
    engine::log("audio: no sound device (" + why + "); playing silently");
  }
  startNull(s);
  return false;
}

void stopAudio() {
  Service& s = service();
  // The device must stop before the mixer is freed, as its callback renders from that mixer.
  if (s.device) sdl::closeDevice();
  s.mixer.reset();
  s.device = false;
}

bool deviceOpen() {
  return service().device;
}

std::vector<std::string> playedForTests() {
  return service().played;
}
void clearPlayedForTests() {
  service().played.clear();
}

namespace Listener {

void setVolume(float v) {
  // NaN fails both comparisons in clamp and would be stored as the volume, so it is turned away
  // first.
  if (std::isnan(v)) {
    engine::log("audio: listener volume must be a number; kept at " +
                std::to_string(gListenerVolume.load()));
    return;
  }
  gListenerVolume = std::clamp(v, 0.f, 1.f);
  if (Service& s = service(); s.mixer) s.mixer->setMasterGain(gListenerVolume);
}

float volume() {
  return gListenerVolume;
}

}  // namespace Listener

}  // namespace audio
