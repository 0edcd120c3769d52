#pragma once
// A headless engine with the null sound back-end, and a speaker object to put sources on.
#include "platform/audio/audio.h"
#include "platform/audio/service.h"
#include "support/engine_fixture.h"

namespace audio_testing {

class AudioFixture : public testing_support::EngineFixture {
 protected:
  AudioFixture() {
    audio::Listener::setVolume(1.f);
    audio::Mix::setMusicVolume(1.f);
    audio::Mix::setEffectsVolume(1.f);
    audio::startAudio(true);
    audio::clearPlayedForTests();
  }
  ~AudioFixture() override {
    engine.reset();  // sources stop while the back-end still runs
    audio::stopAudio();
    audio::Listener::setVolume(1.f);
  }
  audio::AudioSource& source(std::string clip, bool loop = false) {
    auto& s = engine->createObject("Speaker").addComponent<audio::AudioSource>();
    s.clip = std::move(clip);
    s.loop = loop;
    return s;
  }
  audio::Mixer& mixer() { return audio::detail::mixerForTests(); }
};

}  // namespace audio_testing
