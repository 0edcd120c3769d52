// The SDL2_mixer back-end, through SDL's file-writing driver so that it runs on any machine.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "audio_fixture.h"

namespace {

class AudioDevice : public audio_testing::AudioFixture {
 protected:
  // Whatever sound was running is stopped first, so that each test can set SDL's environment
  // before it starts audio. The log priority lies above every real one, which silences SDL's own
  // audio messages.
  AudioDevice() : file(dir / "out.raw") {
    audio::stopAudio();
    SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, SDL_LogPriority(SDL_NUM_LOG_PRIORITIES));
  }
  // Environment variables and SDL's log levels belong to the whole process and would otherwise
  // reach later tests.
  ~AudioDevice() override {
    audio::stopAudio();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    SDL_LogResetPriorities();
  }
  std::filesystem::path file;
};

TEST_F(AudioDevice, TheDevicePlaysTheMixFromItsOwnThread) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  ASSERT_TRUE(audio::startAudio(false)) << logs.lines().back();
  EXPECT_TRUE(audio::deviceOpen());
  EXPECT_TRUE(logs.contains("audio: disk, 44100 Hz, 2 channels"));

  auto& coin = source("coin");  // 0.42 s
  coin.Play();
  EXPECT_TRUE(coin.isPlaying());
  // The clip moves on only as the device asks for samples, so the test polls, for at most 5000 ms,
  // and fails instead of hanging.
  for (int waited = 0; coin.isPlaying() && waited < 5000; waited += 20) SDL_Delay(20);
  EXPECT_FALSE(coin.isPlaying()) << "the device ran the clip to its end";
  audio::stopAudio();

  std::ifstream in(file, std::ios::binary);
  std::vector<float> samples;
  for (float v; in.read(reinterpret_cast<char*>(&v), sizeof v);) samples.push_back(v);
  // Two channels for 0.4 s make 35280 floats, just under the 37044 of the whole 0.42 s clip.
  ASSERT_GT(samples.size(), 2u * 44100 * 4 / 10);
  float loudest = 0.f;
  for (float v : samples) loudest = std::max(loudest, std::abs(v));
  EXPECT_GT(loudest, 0.3f);
  EXPECT_TRUE(audio::playedForTests().empty()) << "only the null back-end records";
}

TEST_F(AudioDevice, ADeviceThatCannotOpenFallsBackToTheNullBackEndWithALogLine) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  EXPECT_FALSE(audio::startAudio(false));
  EXPECT_FALSE(audio::deviceOpen());
  EXPECT_TRUE(logs.containsText("audio: no sound device ("));
  auto& pop = source("pop");
  pop.Play();
  EXPECT_TRUE(pop.isPlaying());
  EXPECT_EQ(audio::playedForTests(), std::vector<std::string>{"pop"});
}

TEST_F(AudioDevice, HeadlessNeverTriesTheDevice) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  // The driver named cannot open, so the missing log line shows that it was never tried.
  EXPECT_FALSE(audio::startAudio(true));
  EXPECT_FALSE(logs.containsText("no sound device"));
}

}  // namespace
