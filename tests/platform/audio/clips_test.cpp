/*
 * Checks the sound clips against one table of expected names and loop flags. Both tests walk that
 * table and look each clip up by name, the first judging length, range and loudness, the second
 * the edges of the sample buffer. Looping and one-shot clips are held to different limits, so the
 * flag in the table decides which rule a clip has to meet.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/audio/clip_bank.h"

namespace {

struct Expected {
  const char* name;
  bool loops;
};
constexpr Expected kClips[] = {{"click", false},
                               {"coin", false},
                               {"diamond", false},
                               {"pop", false},
                               {"nitro", false},
                               {"engine", true},
                               {"level_complete", false},
                               {"level_fail", false},
                               {"menu_music", true},
                               {"dance_music", true},
                               {"police_whistle", false},
                               {"horn", true},
                               {"skid", true},
                               {"nitro_loop", true},
                               {"hit", false},
                               {"fall", false}};

// Sums in double so that many small squares are not lost to float rounding. An empty buffer gives
// 0/0, a NaN, which fails the audible check below.
float rms(const std::vector<float>& s) {
  double sum = 0.0;
  for (float v : s) sum += double(v) * v;
  return float(std::sqrt(sum / double(s.size())));
}

TEST(AudioClips, EveryClipIsAudibleWithinRangeAndShort) {
  std::set<std::string> names;
  for (const audio::Clip* c : audio::allClips()) names.insert(c->name);
  // The set holds distinct names: with 16 of them here and all 16 table entries found below, there
  // is no room for an extra clip.
  EXPECT_EQ(names.size(), std::size(kClips)) << "no more clips than asked for, none twice";

  for (Expected e : kClips) {
    SCOPED_TRACE(e.name);
    const audio::Clip* c = audio::findClip(e.name);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->loops, e.loops);
    EXPECT_GE(c->seconds(), 0.03);
    EXPECT_LE(c->seconds(), e.loops ? 9.0 : 2.0);
    EXPECT_TRUE(std::all_of(c->samples.begin(), c->samples.end(),
                            [](float v) { return std::isfinite(v) && std::abs(v) <= 1.f; }));
    EXPECT_GT(rms(c->samples), 0.03f) << "audible";
  }
  EXPECT_EQ(audio::findClip("klaxon"), nullptr);
}

// A step where a clip starts, ends or wraps is heard as a click.
TEST(AudioClips, ClipsStartAndEndQuietlyAndLoopsJoinWithoutAStep) {
  for (Expected e : kClips) {
    SCOPED_TRACE(e.name);
    const auto& s = audio::findClip(e.name)->samples;
    if (e.loops) {
      std::vector<float> steps;
      for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
      // Takes the clip's own 99th-percentile step as the limit for the jump from last sample to
      // first. With 1000 steps that is index 990, so a few freak steps cannot loosen the limit,
      // while a noisy clip is still allowed a bigger join than a smooth one.
      std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
      EXPECT_LE(std::abs(s.front() - s.back()), steps[steps.size() * 99 / 100]);
    } else {
      EXPECT_LT(std::abs(s.front()), 0.05f);
      EXPECT_LT(std::abs(s.back()), 0.01f);
    }
  }
}

}  // namespace
