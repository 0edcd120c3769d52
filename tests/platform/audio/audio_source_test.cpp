/*
 * Exercises audio sources against a silent back-end and checks them from two sides: the voices now
 * playing in the mixer, and a running text record of what was started and stopped. Play,
 * PlayOneShot and Stop show in both at once, while changed fields and expiring sounds need engine
 * frames to reach the mixer. Volumes of the listener and of the mix are shared by the whole
 * process, so the fixture resets them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "audio_fixture.h"
#include "platform/engine/object.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AudioSources : public audio_testing::AudioFixture {};

TEST_F(AudioSources, PlayLoopAndStopAreRecorded) {
  auto& engineSound = source("engine", true);
  engineSound.Play();
  EXPECT_TRUE(engineSound.isPlaying());
  engineSound.Stop();
  EXPECT_FALSE(engineSound.isPlaying());
  engineSound.Stop();  // nothing left to stop

  auto& coin = source("coin");
  coin.Play();
  // A looping start is marked in the record and a stop gets its own entry, but the second Stop,
  // with nothing playing, adds none.
  EXPECT_THAT(audio::playedForTests(), ElementsAre("engine (loop)", "stop engine", "coin"));
}

TEST_F(AudioSources, AnHourOfCoinsKeepsOnlyTheLatestInTheRecord) {
  auto& coin = source("coin");
  for (int i = 0; i < 5000; ++i) coin.Play();
  auto& pop = source("pop");
  pop.Play();
  const std::vector<std::string> played = audio::playedForTests();
  // Old entries are dropped as new ones arrive: 5001 plays leave between 256 and 512, with the
  // newest kept at the end.
  EXPECT_LE(played.size(), 512u);
  EXPECT_GE(played.size(), 256u);
  EXPECT_EQ(played.back(), "pop");
}

TEST_F(AudioSources, PlayStartsOverAndReplacesWhatWasPlaying) {
  auto& s = source("nitro");
  s.Play();
  s.clip = "pop";
  s.Play();
  ASSERT_EQ(mixer().playingVoices().size(), 1u);
  EXPECT_EQ(mixer().playingVoices()[0].clip->name, "pop");
  // Replacing a sound this way leaves no "stop nitro" entry, unlike an explicit Stop.
  EXPECT_THAT(audio::playedForTests(), ElementsAre("nitro", "pop"));
}

TEST_F(AudioSources, OneShotsOverlapEachOtherAndTheClipAndStopWithIt) {
  auto& s = source("engine", true);
  s.Play();
  s.PlayOneShot("coin");
  s.PlayOneShot("coin", 0.5f);
  EXPECT_EQ(mixer().playingCount(), 3);
  EXPECT_TRUE(s.isPlaying());
  // Voices are listed in the order they started, so index 2 is the second coin, the one played at
  // half volume.
  EXPECT_EQ(mixer().playingVoices()[2].volume, 0.5f);

  s.Stop();
  EXPECT_EQ(mixer().playingCount(), 0);
  EXPECT_THAT(audio::playedForTests(), ElementsAre("engine (loop)", "coin", "coin", "stop engine",
                                                   "stop coin", "stop coin"));
}

TEST_F(AudioSources, SoundsRunOutOnTheEnginesClockAndLoopsDoNot) {
  auto& pop = source("pop");  // 0.1 s
  auto& music = source("menu_music", true);
  pop.Play();
  music.Play();
  // Three frames are 0.05 s, half of the clip; five more bring it to about 0.13 s, past its end.
  // The 600 after that give the loop ten seconds.
  frames(3);
  EXPECT_TRUE(pop.isPlaying());
  frames(5);
  EXPECT_FALSE(pop.isPlaying());
  frames(600);
  EXPECT_TRUE(music.isPlaying());
  pop.Stop();
  EXPECT_THAT(audio::playedForTests(), ElementsAre("pop", "menu_music (loop)"))
      << "a sound that ran out is not stopped again";
}

TEST_F(AudioSources, AnUnknownClipLogsOneLineAndPlaysNothing) {
  auto& s = source("klaxon");
  s.Play();
  s.Play();
  s.PlayOneShot("klaxon");
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(mixer().playingCount(), 0);
  EXPECT_THAT(audio::playedForTests(), IsEmpty());
  // Three attempts from two methods share one log line, so a wrong name in a scene cannot flood
  // the log.
  EXPECT_EQ(logs.count("audio: no clip named \"klaxon\"; nothing played"), 1);
}

TEST_F(AudioSources, ASourceDestroyedHiddenOrSwitchedOffWhilePlayingStops) {
  const std::pair<const char*, std::function<void(audio::AudioSource&)>> ways[] = {
      {"destroyed", [](audio::AudioSource& s) { engine::destroy(s.object()); }},
      {"component destroyed", [](audio::AudioSource& s) { engine::destroy(s); }},
      {"hidden", [](audio::AudioSource& s) { s.object().setShown(false); }},
      {"switched off", [](audio::AudioSource& s) { s.setEnabled(false); }}};
  for (auto& [how, end] : ways) {
    SCOPED_TRACE(how);
    // Each round expects the entries of its own source alone, so the record of the round before
    // has to go.
    audio::clearPlayedForTests();
    auto& s = source("engine", true);
    s.Play();
    // An unknown clip in the middle must leave neither a voice nor a stop entry between the two
    // real sounds.
    s.PlayOneShot("whistle_typo");
    s.PlayOneShot("police_whistle");
    // Two of the endings destroy the source, so s must not be used from here on; the checks go
    // through the mixer and the record.
    end(s);
    frames(1);
    EXPECT_EQ(mixer().playingCount(), 0);
    EXPECT_THAT(audio::playedForTests(), ElementsAre("engine (loop)", "police_whistle",
                                                     "stop engine", "stop police_whistle"));
  }
}

TEST_F(AudioSources, ASwitchedOffSourceRefusesToPlayAndSaysSo) {
  auto& s = source("coin");
  s.setEnabled(false);
  s.Play();
  s.PlayOneShot("coin");
  EXPECT_EQ(mixer().playingCount(), 0);
  // Unlike an unknown clip, this refusal is logged on each attempt, whether from Play or
  // PlayOneShot.
  EXPECT_EQ(logs.count("audio: /Speaker: a switched-off AudioSource cannot play \"coin\""), 2);
}

TEST_F(AudioSources, PitchAndVolumeFollowTheFieldsWhilePlayingWithinSafeBounds) {
  auto& s = source("engine", true);
  s.Play();
  const struct {
    float pitch, volume;
    float heardPitch, heardVolume;
  } table[] = {{1.8f, 0.6f, 1.8f, 0.6f}, {0.f, 2.f, 0.05f, 1.f}, {NAN, NAN, 1.f, 0.f}};
  for (auto c : table) {
    s.pitch = c.pitch;
    s.volume = c.volume;
    frames(1);
    ASSERT_EQ(mixer().playingVoices().size(), 1u);
    EXPECT_EQ(mixer().playingVoices()[0].pitch, c.heardPitch);
    EXPECT_EQ(mixer().playingVoices()[0].volume, c.heardVolume);
  }
}

// The silent back-end mixes nothing, so the listener's volume is read where a device reads it.
TEST_F(AudioSources, ListenerVolumeZeroMutesWhatIsPlayingAtOnceWithoutStoppingIt) {
  auto& s = source("engine", true);
  s.Play();
  EXPECT_EQ(mixer().masterGain(), 1.f);

  audio::Listener::setVolume(0.f);
  // No frame runs between the change and this check: the master gain follows the listener
  // immediately.
  EXPECT_EQ(mixer().masterGain(), 0.f);
  frames(30, 1.0 / 60.0);
  EXPECT_TRUE(s.isPlaying());

  audio::startAudio(true);  // the listener's volume is the process's, not the back-end's
  s.Play();
  EXPECT_EQ(mixer().masterGain(), 0.f);

  audio::Listener::setVolume(1.f);
  EXPECT_EQ(mixer().masterGain(), 1.f);
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSources, ListenerVolumeIsClampedAndANonNumberKeepsTheOldOne) {
  audio::Listener::setVolume(2.f);
  EXPECT_EQ(audio::Listener::volume(), 1.f);
  audio::Listener::setVolume(-1.f);
  EXPECT_EQ(audio::Listener::volume(), 0.f);
  // 0.4 is neither limit, so finding it again after the NaN shows that the old value was kept and
  // not replaced by a clamped one.
  audio::Listener::setVolume(0.4f);
  audio::Listener::setVolume(NAN);
  EXPECT_EQ(audio::Listener::volume(), 0.4f);
  EXPECT_TRUE(logs.containsText("listener volume must be a number"));
}

TEST_F(AudioSources, SoundsBeforeAudioStartsGoToTheNullBackEnd) {
  // The fixture has already started audio, so it is stopped here to get the state before any
  // start. Playing and recording still work in it.
  audio::stopAudio();
  auto& s = source("click");
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_THAT(audio::playedForTests(), ElementsAre("click"));
}

TEST_F(AudioSources, SceneFilesSetTheFieldsAndPlayOnStartPlaysOnce) {
  // The component type has to be registered before the load, since the scene file refers to it by
  // name.
  audio::registerTypes();
  writeScene("S", R"({"objects": [{"name": "Radio", "components": [{"type": "AudioSource",
    "clip": "dance_music", "volume": 0.5, "pitch": 1.25, "loop": true, "playOnStart": true}]},
    {"name": "Horn", "components": [{"type": "AudioSource", "clip": "pop"}]}]})");
  ASSERT_TRUE(engine->scenes().loadNow("S"));
  frames(2);
  // Horn is absent because it does not ask to play on start, and the second frame does not start
  // Radio again.
  EXPECT_THAT(audio::playedForTests(), ElementsAre("dance_music (loop)"));
  ASSERT_EQ(mixer().playingVoices().size(), 1u);
  EXPECT_EQ(mixer().playingVoices()[0].volume, 0.5f);
  EXPECT_EQ(mixer().playingVoices()[0].pitch, 1.25f);

  const auto* type = engine::findType("AudioSource");
  ASSERT_NE(type, nullptr);
  ASSERT_NE(type->findOperation("Stop"), nullptr);
  std::string error;
  // Stop is looked up and called by name, without a direct call on the class, and must still
  // silence the voice.
  EXPECT_TRUE(engine::callOperation(*type->findOperation("Stop"),
                                    *engine->find("Radio")->getComponent<audio::AudioSource>(), {},
                                    &error));
  EXPECT_EQ(mixer().playingCount(), 0);
}

}  // namespace

namespace {

// The player's two volumes: music clips under one, every other sound under the other, followed
// by sounds already playing.
TEST_F(AudioSources, MusicAndEffectsPlayUnderTheirOwnVolume) {
  audio::Mix::setMusicVolume(0.5f);
  audio::Mix::setEffectsVolume(0.25f);
  auto& music = source("menu_music", true);
  auto& engineSound = source("engine", true);
  music.Play();
  engineSound.Play();
  engineSound.PlayOneShot("coin");
  // Voices come in starting order: music at 0.5, then the engine loop and its one-shot, both at
  // 0.25.
  auto voices = mixer().playingVoices();
  ASSERT_EQ(voices.size(), 3u);
  EXPECT_FLOAT_EQ(voices[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(voices[1].volume, 0.25f);
  EXPECT_FLOAT_EQ(voices[2].volume, 0.25f);
  audio::Mix::setMusicVolume(0.f);
  // Sounds already playing take up the new volume at the next frame.
  frames(1);
  EXPECT_FLOAT_EQ(mixer().playingVoices()[0].volume, 0.f);
  audio::Mix::setMusicVolume(1.f);
  // The effects volume was 0.25, so reading 1 shows that a NaN resets it, where the listener would
  // keep its old value.
  audio::Mix::setEffectsVolume(std::numeric_limits<float>::quiet_NaN());  // refused as 1
  EXPECT_FLOAT_EQ(audio::Mix::effectsVolume(), 1.f);
}

}  // namespace
