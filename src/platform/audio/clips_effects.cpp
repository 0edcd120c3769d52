// The short effects. Each is a few tones and a little shaped noise, kept under a second.
#include "platform/audio/clip_bank.h"
#include "platform/audio/synth.h"

namespace audio {
namespace {

using namespace synth;

// A falling tone is the body and 20 ms of high noise the sharp front. Both fit in the 0.045 s that
// the recipe gives the track.
void click(Track& t) {
  addTone(t, {.length = 0.045,
              .hz = 1900,
              .hzEnd = 1200,
              .amp = 0.6f,
              .attack = 0.001f,
              .release = 0.01f,
              .decay = 90.f});
  addNoise(t, {.length = 0.02,
               .amp = 0.25f,
               .band = Band::High,
               .hz = 3000,
               .attack = 0.0005f,
               .release = 0.01f,
               .decay = 200.f,
               .seed = 11});
}

// Two bright steps up, the second ringing out.
void coin(Track& t) {
  addTone(t, {.length = 0.08,
              .hz = noteHz(83),
              .amp = 0.35f,
              .wave = Wave::Square,
              .attack = 0.002f,
              .release = 0.01f});
  // Starts 5 ms before the first note ends, so there is no gap between the two. It ends at 0.075 +
  // 0.345 = 0.42 s, the recipe's length.
  addTone(t, {.start = 0.075,
              .length = 0.345,
              .hz = noteHz(88),
              .amp = 0.35f,
              .wave = Wave::Square,
              .attack = 0.002f,
              .release = 0.08f,
              .decay = 7.f});
  // Twelve semitones above note 88 and about a third as loud, so it brightens that note without
  // being heard as another.
  addTone(t, {.start = 0.075,
              .length = 0.345,
              .hz = noteHz(100),
              .amp = 0.12f,
              .attack = 0.002f,
              .release = 0.08f,
              .decay = 10.f});
}

// A rising sparkle of bell notes.
void diamond(Track& t) {
  const int notes[] = {88, 92, 95, 100, 104};
  for (int i = 0; i < 5; ++i) {
    const double start = 0.055 * i;
    const double hz = noteHz(notes[i]);
    // Each note is cut to end with the clip: the last starts at 0.22 s and lasts 0.53 s.
    addTone(t, {.start = start,
                .length = 0.75 - start,
                .hz = hz,
                .amp = 0.3f,
                .attack = 0.002f,
                .release = 0.1f,
                .decay = 6.f});
    // The ratio 2.76 is not a whole number, so this partial does not blend into the note, which
    // gives the metallic ring of a bell.
    addTone(t, {.start = start,
                .length = 0.3,
                .hz = hz * 2.76,
                .amp = 0.08f,
                .attack = 0.001f,
                .release = 0.05f,
                .decay = 18.f});
  }
}

// The fast drop of more than two octaves makes the pop, and the 15 ms of noise is the burst at its
// front.
void pop(Track& t) {
  addTone(t, {.length = 0.1,
              .hz = 880,
              .hzEnd = 180,
              .amp = 0.7f,
              .attack = 0.001f,
              .release = 0.02f,
              .decay = 30.f});
  addNoise(t, {.length = 0.015,
               .amp = 0.2f,
               .band = Band::Pass,
               .hz = 2000,
               .attack = 0.0005f,
               .release = 0.008f,
               .seed = 5});
}

// Air rushing past: noise through a filter that sweeps up, over a low rumble.
void nitro(Track& t) {
  addNoise(t, {.length = 0.9,
               .amp = 0.8f,
               .band = Band::Pass,
               .hz = 350,
               .hzEnd = 3200,
               .resonance = 1.4f,
               .attack = 0.12f,
               .release = 0.45f,
               .seed = 23});
  addNoise(t, {.length = 0.9,
               .amp = 0.3f,
               .band = Band::Low,
               .hz = 180,
               .attack = 0.05f,
               .release = 0.5f,
               .seed = 7});
  addTone(t,
          {.length = 0.9, .hz = 70, .hzEnd = 110, .amp = 0.2f, .attack = 0.08f, .release = 0.5f});
}

// Two blasts of a pea whistle: a high tone warbled fast, with a breath of air.
void policeWhistle(Track& t) {
  // The first blast ends at 0.4 s, leaving 0.1 s of silence before the second, which ends at 0.9
  // s, just inside the recipe's 0.95 s.
  for (double start : {0.0, 0.5}) {
    // At 24 Hz the pitch swings between nine and ten times in each 0.4 s blast.
    addTone(t, {.start = start,
                .length = 0.4,
                .hz = 2900,
                .amp = 0.35f,
                .attack = 0.02f,
                .release = 0.06f,
                .vibratoHz = 24.f,
                .vibratoSemitones = 1.2f});
    addNoise(t, {.start = start,
                 .length = 0.4,
                 .amp = 0.08f,
                 .band = Band::Pass,
                 .hz = 3000,
                 .resonance = 2.f,
                 .attack = 0.02f,
                 .release = 0.06f,
                 .seed = 31});
  }
}

}  // namespace

const std::vector<ClipRecipe>& effectRecipes() {
  // The lengths must reach the end of the latest note in each composer. The peak sets how loud the
  // finished clip is, so the amplitudes above matter only for the balance within a clip. The list
  // is static because the clip bank keeps pointers to its elements.
  static const std::vector<ClipRecipe> recipes = {
      {"click", 0.045, false, 0.6f, &click},
      {"coin", 0.42, false, 0.7f, &coin},
      {"diamond", 0.75, false, 0.7f, &diamond},
      {"pop", 0.1, false, 0.7f, &pop},
      {"nitro", 0.9, false, 0.7f, &nitro},
      {"police_whistle", 0.95, false, 0.4f, &policeWhistle},  // high and piercing: kept down
  };
  return recipes;
}

}  // namespace audio
