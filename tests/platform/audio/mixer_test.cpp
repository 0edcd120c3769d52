/*
 * Plays clips of one constant level through a mixer and checks the stereo output and the voice
 * states frame by frame. With a constant level the expected output is just level times gain,
 * whatever position a voice has reached. Each test makes its own mixer and moves it on by
 * rendering, so no thread or device takes part. The last test runs a second mixer that only
 * advances, and compares how long the voices live in both.
 */
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using audio::Mixer;

// At 1000 Hz in and out, one clip sample is one output frame at pitch 1.
constexpr int kRate = 1000;
// The sample count is stored apart from the samples, so a clip keeps its length even when its
// samples are cleared.
audio::Clip level(float value, int samples, bool loops = false) {
  return audio::Clip{"level", std::vector<float>(std::size_t(samples), value), kRate, loops,
                     std::size_t(samples)};
}

// The buffer starts at 7, a value no mix can give, so a sample left unwritten shows up. Frame f is
// at indexes 2f and 2f + 1.
std::vector<float> render(Mixer& m, int frames) {
  std::vector<float> out(std::size_t(frames) * 2, 7.f);
  m.render(out.data(), frames, 2);
  return out;
}

// Counts from a sample index, not a frame, and wants exact zeros: a fade that only comes close to
// silence fails.
bool silentFrom(const std::vector<float>& out, std::size_t first) {
  return std::all_of(out.begin() + std::ptrdiff_t(first), out.end(),
                     [](float v) { return v == 0.f; });
}

TEST(AudioMixer, PitchSetsHowFastAClipIsRead) {
  for (float pitch : {0.5f, 1.f, 2.f}) {
    Mixer m(kRate);
    const audio::Clip clip = level(0.5f, 1000);
    const auto id = m.play(clip, 1.f, pitch, false);
    int frames = 0;
    // Time is measured in steps of 10 frames, hence the tolerance of 10: at pitch 2 the 1000
    // samples last 500 frames. The bound ends the loop if a voice never finishes.
    while (m.playing(id) && frames < 5000) {
      render(m, 10);
      frames += 10;
    }
    EXPECT_NEAR(frames, 1000 / pitch, 10) << "pitch " << pitch;
  }
}

TEST(AudioMixer, ALoopPlaysOnUntilStoppedThenFadesWithoutAClick) {
  Mixer m(kRate);
  const audio::Clip clip = level(0.5f, 100, true);
  const auto id = m.play(clip, 1.f, 1.f, true);
  auto out = render(m, 1000);
  EXPECT_TRUE(m.playing(id));
  // Index 1998 is the left sample of frame 999, by which time the 100-sample clip has gone round
  // ten times.
  EXPECT_FLOAT_EQ(out[1998], 0.5f);
  EXPECT_EQ(out[0], out[1]) << "every channel gets the mix";

  m.stop(id);
  EXPECT_FALSE(m.playing(id)) << "stopped at once for the game";
  // Twice the fade length is rendered, so the second half, from index 2 * kFadeFrames, must be
  // silent.
  out = render(m, 2 * Mixer::kFadeFrames);
  EXPECT_GT(out[0], 0.45f);
  EXPECT_LT(out[2 * (Mixer::kFadeFrames / 2)], 0.3f) << "fading, not cut";
  EXPECT_TRUE(silentFrom(out, 2 * Mixer::kFadeFrames));
  EXPECT_EQ(m.playingCount(), 0);
}

TEST(AudioMixer, MasterGainZeroMutesPlayingVoicesAndComesBack) {
  Mixer m(kRate);
  const audio::Clip clip = level(0.5f, 100, true);
  m.play(clip, 1.f, 1.f, true);
  render(m, 50);
  m.setMasterGain(0.f);
  // Only the second half is checked because the gain may ramp down during the first kFadeFrames.
  EXPECT_TRUE(silentFrom(render(m, 2 * Mixer::kFadeFrames), 2 * Mixer::kFadeFrames));
  EXPECT_TRUE(silentFrom(render(m, 500), 0));
  m.setMasterGain(1.f);
  auto out = render(m, 2 * Mixer::kFadeFrames);
  EXPECT_FLOAT_EQ(out.back(), 0.5f);
}

TEST(AudioMixer, VolumeAndPitchChangeWhilePlaying) {
  Mixer m(kRate);
  const audio::Clip clip = level(0.8f, 100, true);
  const auto id = m.play(clip, 1.f, 1.f, true);
  m.set(id, 0.25f, 2.f);
  auto out = render(m, 2 * Mixer::kFadeFrames);
  // 0.8 times the new volume 0.25 is 0.2, read at the end, when a change of gain has settled.
  EXPECT_FLOAT_EQ(out.back(), 0.2f);
  ASSERT_EQ(m.playingVoices().size(), 1u);
  EXPECT_EQ(m.playingVoices()[0].pitch, 2.f);
}

TEST(AudioMixer, OverlappingVoicesAddAndTheSumIsClipped) {
  Mixer m(kRate);
  const audio::Clip a = level(0.3f, 100), b = level(0.9f, 100);
  m.play(a, 1.f, 1.f, false);
  // One frame is enough: a new voice starts at full volume, with no fade in. The sums run 0.3, 0.6
  // and then 1.5, which is clipped to 1.
  EXPECT_FLOAT_EQ(render(m, 1)[0], 0.3f);
  m.play(a, 1.f, 1.f, false);
  EXPECT_FLOAT_EQ(render(m, 1)[0], 0.6f);
  m.play(b, 1.f, 1.f, false);
  EXPECT_FLOAT_EQ(render(m, 1)[0], 1.f);
}

TEST(AudioMixer, WhenVoicesRunOutTheOldestOneShotGivesWayButLoopsNever) {
  Mixer m(kRate);
  const audio::Clip shot = level(0.1f, 100), loop = level(0.1f, 100, true);
  const auto oldest = m.play(shot, 1.f, 1.f, false);
  const auto next = m.play(shot, 1.f, 1.f, false);
  // Two one-shots and kMaxVoices - 2 loops fill every voice, so each later play has to take one
  // over.
  for (int i = 2; i < Mixer::kMaxVoices; ++i) ASSERT_NE(m.play(loop, 1.f, 1.f, true), 0u);

  EXPECT_NE(m.play(loop, 1.f, 1.f, true), 0u);
  EXPECT_FALSE(m.playing(oldest));
  EXPECT_TRUE(m.playing(next));
  EXPECT_NE(m.play(shot, 1.f, 1.f, false), 0u);
  EXPECT_FALSE(m.playing(next));
  EXPECT_EQ(m.playingCount(), Mixer::kMaxVoices);
  // Now 31 loops and the newest one-shot; the one-shot goes, then nothing more can.
  EXPECT_NE(m.play(loop, 1.f, 1.f, true), 0u);
  // An id of 0 means that the clip was refused.
  EXPECT_EQ(m.play(shot, 1.f, 1.f, false), 0u);
}

}  // namespace

// The silent back-end only moves voices on: they must end when rendering would have ended them.
TEST(AudioMixer, AdvancingEndsVoicesWhenRenderingWouldWithoutReadingSamples) {
  struct Case {
    float pitch;
    bool loop;
    int stopAfter;  // frames; -1 never
  };
  for (const Case c : {Case{1.f, false, -1}, Case{2.f, false, -1}, Case{0.5f, false, -1},
                       Case{1.f, true, 700}, Case{1.f, false, 300}}) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " loop " << c.loop);
    const audio::Clip clip = level(0.5f, 1000, c.loop);
    audio::Clip shape = clip;
    shape.samples.clear();
    Mixer rendered(kRate), advanced(kRate);
    const auto a = rendered.play(clip, 1.f, c.pitch, c.loop);
    const auto b = advanced.play(shape, 1.f, c.pitch, c.loop);
    int renderedFor = 0, advancedFor = 0;
    for (int frame = 0; frame < 5000; frame += 10) {
      // Frames start at 0, so a stopAfter of -1 never matches.
      if (frame == c.stopAfter) {
        rendered.stop(a);
        advanced.stop(b);
      }
      if (rendered.playingCount() > 0) renderedFor += 10;
      if (advanced.playingCount() > 0) advancedFor += 10;
      render(rendered, 10);
      advanced.advance(10);
    }
    EXPECT_NEAR(advancedFor, renderedFor, 10);
    if (c.loop && c.stopAfter < 0) {
      EXPECT_EQ(advancedFor, 5000);
    }
  }
}
