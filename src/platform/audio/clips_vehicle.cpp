// The bus's own sounds beyond the engine hum. Tonal loops hold whole cycles with no fade at their
// ends; noise loops run a little past the end, and that overlap, wrapped to the start, fades out
// as the start fades in, so both join without a click.
#include "platform/audio/clip_bank.h"
#include "platform/audio/synth.h"

namespace audio {
namespace {

using namespace synth;

constexpr double kOverlap = 0.05;  // seconds

constexpr double kHornLoop = 0.25;  // 300 and 380 Hz both fit a whole number of cycles
// Started off the loop's start, the tones wrap around it, so that its join does not fall where
// every harmonic crosses zero together, the steepest point of the wave.
constexpr double kHornSeam = 0.0123;

// A two-tone air horn: two notes a major third apart, each with the falling harmonics of a reed,
// rich enough to cut through the engine.
void horn(Track& t) {
  for (double hz : {300.0, 380.0})
    for (int h = 1; h <= 6; ++h)
      addTone(t, {.start = kHornSeam,
                  .length = kHornLoop,
                  .hz = hz * h,
                  .amp = 0.4f / float(h),
                  .attack = 0.f,
                  .release = 0.f});
}

// Tyres sliding: a narrow band of noise that squeals, over a broader hiss.
void skid(Track& t) {
  addNoise(t, {.length = 0.5 + kOverlap,
               .amp = 0.9f,
               .band = Band::Pass,
               .hz = 1400,
               .resonance = 6.f,
               .attack = float(kOverlap),
               .release = float(kOverlap),
               .seed = 41});
  addNoise(t, {.length = 0.5 + kOverlap,
               .amp = 0.15f,
               .band = Band::High,
               .hz = 3000,
               .attack = float(kOverlap),
               .release = float(kOverlap),
               .seed = 43});
}

// The boost held: a steady roar of air and a low rumble.
void nitroLoop(Track& t) {
  addNoise(t, {.length = 0.5 + kOverlap,
               .amp = 0.7f,
               .band = Band::Pass,
               .hz = 1100,
               .resonance = 0.9f,
               .attack = float(kOverlap),
               .release = float(kOverlap),
               .seed = 47});
  addNoise(t, {.length = 0.5 + kOverlap,
               .amp = 0.4f,
               .band = Band::Low,
               .hz = 160,
               .attack = float(kOverlap),
               .release = float(kOverlap),
               .seed = 53});
}

// A body hitting something: a falling thump and a short crunch.
void hit(Track& t) {
  addTone(t, {.length = 0.35, .hz = 95, .hzEnd = 45, .amp = 0.8f, .attack = 0.002f, .decay = 9.f});
  addNoise(t, {.length = 0.3,
               .amp = 0.7f,
               .band = Band::Low,
               .hz = 700,
               .attack = 0.001f,
               .release = 0.1f,
               .decay = 14.f,
               .seed = 59});
  addNoise(t, {.length = 0.12,
               .amp = 0.25f,
               .band = Band::High,
               .hz = 2500,
               .attack = 0.001f,
               .decay = 30.f,
               .seed = 61});
}

// Dropping off the track: a falling whistle with the wind rising behind it.
void fall(Track& t) {
  addTone(
      t, {.length = 1.2, .hz = 1300, .hzEnd = 260, .amp = 0.35f, .attack = 0.03f, .release = 0.3f});
  addNoise(t, {.length = 1.2,
               .amp = 0.5f,
               .band = Band::Pass,
               .hz = 300,
               .hzEnd = 1200,
               .resonance = 1.2f,
               .attack = 0.3f,
               .release = 0.4f,
               .seed = 67});
}

}  // namespace

const std::vector<ClipRecipe>& vehicleRecipes() {
  static const std::vector<ClipRecipe> recipes = {
      {"horn", kHornLoop, true, 0.55f, &horn},      {"skid", 0.5, true, 0.4f, &skid},
      {"nitro_loop", 0.5, true, 0.45f, &nitroLoop}, {"hit", 0.35, false, 0.8f, &hit},
      {"fall", 1.2, false, 0.55f, &fall},
  };
  return recipes;
}

}  // namespace audio
