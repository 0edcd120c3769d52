// A listen check that a machine can run: the bus's voices are mixed as the sound device would mix
// them, written to a WAV file (kept in $COACHLINE_WAV_DIR when set, to be heard), and the file's
// levels are read back. Idle to full throttle must climb in loudness and in pitch; a horn must
// stand out over the engine; the mix must not clip; a zero volume must be digital silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/clip_bank.h"
#include "platform/audio/mixer.h"

namespace {

constexpr int kRate = 44100;

struct Levels {
  float rms = 0.f, peak = 0.f;
  float crossingsPerSecond = 0.f;  // rises with the pitch of a tonal sound
};

Levels Measure(const std::vector<float>& s, std::size_t from, std::size_t to) {
  Levels l;
  double sum = 0.0;
  int crossings = 0;
  for (std::size_t i = from; i < to; ++i) {
    sum += double(s[i]) * s[i];
    l.peak = std::max(l.peak, std::abs(s[i]));
    if (i > from && (s[i - 1] < 0.f) != (s[i] < 0.f)) ++crossings;
  }
  l.rms = float(std::sqrt(sum / double(to - from)));
  l.crossingsPerSecond = float(crossings) * kRate / float(to - from);
  return l;
}

void WriteWav(const std::filesystem::path& path, const std::vector<float>& s) {
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = std::uint32_t(s.size() * 2);
  f.write("RIFF", 4), u32(36 + bytes), f.write("WAVEfmt ", 8), u32(16), u16(1), u16(1);
  u32(kRate), u32(kRate * 2), u16(2), u16(16), f.write("data", 4), u32(bytes);
  for (float v : s) u16(std::uint16_t(std::int16_t(std::lround(std::clamp(v, -1.f, 1.f) * 32767))));
}

std::vector<float> ReadWav(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::vector<char> all((std::istreambuf_iterator<char>(f)), {});
  std::vector<float> s;
  for (std::size_t i = 44; i + 1 < all.size(); i += 2) {
    std::int16_t v;
    std::memcpy(&v, &all[i], 2);
    s.push_back(float(v) / 32767.f);
  }
  return s;
}

class MixToWav : public ::testing::Test {
 protected:
  // `seconds` of the mix, appended.
  void render(double seconds) {
    std::vector<float> block(std::size_t(seconds * kRate));
    mixer.render(block.data(), int(block.size()), 1);
    out.insert(out.end(), block.begin(), block.end());
  }
  std::filesystem::path file(const char* name) {
    const char* keep = std::getenv("COACHLINE_WAV_DIR");
    std::filesystem::path dir =
        keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path();
    return dir / name;
  }
  const audio::Clip& clip(const char* name) { return *audio::findClip(name); }
  audio::Mixer mixer{kRate};
  std::vector<float> out;
};

TEST_F(MixToWav, TheDriveClimbsTheHornStandsOutAndNothingClips) {
  // What BusSounds sets on the engine voice at idle and at full throttle near top speed (bus 1,
  // GPSound at 0.6): pitch 0.7 at 0.45 of the volume; pitch 2.0 at the whole.
  const audio::VoiceId engine = mixer.play(clip("engine"), 0.6f * 0.45f, 0.7f, true);
  render(1.5);
  mixer.set(engine, 0.6f, 2.0f);
  render(1.5);
  const audio::VoiceId horn = mixer.play(clip("horn"), 1.f, 1.f, true);
  render(0.6);
  mixer.stop(horn);
  const audio::VoiceId skid = mixer.play(clip("skid"), 0.8f, 1.f, true);
  mixer.play(clip("hit"), 1.f, 1.f, false);
  render(0.6);
  mixer.stop(skid);
  mixer.stop(engine);
  render(0.2);

  const auto path = file("coachline_drive.wav");
  WriteWav(path, out);
  const std::vector<float> heard = ReadWav(path);
  ASSERT_EQ(heard.size(), out.size());
  auto at = [&](double from, double to) {
    return Measure(heard, std::size_t(from * kRate), std::size_t(to * kRate));
  };
  const Levels idle = at(0.5, 1.5), full = at(2.0, 3.0), horned = at(3.05, 3.55),
               tail = at(4.25, 4.4);
  EXPECT_GT(idle.rms, 0.05f) << "the idle is heard";
  EXPECT_GT(full.rms, idle.rms * 1.8f) << "louder at full throttle";
  EXPECT_GT(full.crossingsPerSecond, idle.crossingsPerSecond * 1.8f) << "and higher";
  EXPECT_GT(horned.rms, full.rms * 1.2f) << "the horn is heard over the engine";
  EXPECT_LT(tail.rms, 0.001f) << "silence once every voice has stopped";
  int clipped = 0;
  for (float v : heard) clipped += std::abs(v) >= 0.999f;
  EXPECT_LT(clipped, int(heard.size() / 1000)) << "the loudest moment hardly clips";
}

TEST_F(MixToWav, AZeroVolumeIsDigitalSilence) {
  mixer.play(clip("menu_music"), 0.f, 1.f, true);
  mixer.play(clip("engine"), 0.f, 1.6f, true);
  render(1.0);
  WriteWav(file("coachline_muted.wav"), out);
  const std::vector<float> heard = ReadWav(file("coachline_muted.wav"));
  EXPECT_EQ(Measure(heard, 0, heard.size()).peak, 0.f);
}

}  // namespace
