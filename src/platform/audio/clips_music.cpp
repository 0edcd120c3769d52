// The jingles and the two music loops. The loops are written on wrapping tracks, so a note that
// rings past the end carries on at the start and the loop joins seamlessly.
#include "platform/audio/clip_bank.h"
#include "platform/audio/synth.h"

namespace audio {
namespace {

using namespace synth;

// Up the major chord to a held high note.
void levelComplete(Track& t) {
  // Note numbers in semitones, turned into frequencies by noteHz. The held note 84 is an octave
  // above the first.
  const int run[] = {72, 76, 79};
  for (int i = 0; i < 3; ++i)
    addTone(t, {.start = 0.1 * i,
                .length = 0.1,
                .hz = noteHz(run[i]),
                .amp = 0.3f,
                .wave = Wave::Square,
                .attack = 0.003f,
                .release = 0.02f});
  // Enters as the run's third note ends, at 0.2 + 0.1 = 0.3 s, and fills the clip to 0.3 + 1.05 =
  // 1.35 s, the length in the recipe.
  addTone(t, {.start = 0.3,
              .length = 1.05,
              .hz = noteHz(84),
              .amp = 0.3f,
              .wave = Wave::Square,
              .attack = 0.005f,
              .release = 0.3f,
              .decay = 1.5f,
              .vibratoHz = 6.f,
              .vibratoSemitones = 0.08f});
  // The run's upper two notes return, softer, to fill in the chord under the held one.
  for (int note : {76, 79})
    addTone(t, {.start = 0.3,
                .length = 1.05,
                .hz = noteHz(note),
                .amp = 0.2f,
                .wave = Wave::Triangle,
                .attack = 0.01f,
                .release = 0.3f,
                .decay = 1.5f});
  // The bass sits two octaves below the run's first note and has the highest amplitude here.
  addTone(t, {.start = 0.3,
              .length = 1.05,
              .hz = noteHz(48),
              .amp = 0.4f,
              .wave = Wave::Triangle,
              .attack = 0.01f,
              .release = 0.3f,
              .decay = 1.f});
  // A faint glint two octaves above the held note. It stops at 0.7 s while the chord rings on.
  addTone(t, {.start = 0.3,
              .length = 0.4,
              .hz = noteHz(108),
              .amp = 0.06f,
              .attack = 0.002f,
              .release = 0.1f,
              .decay = 8.f});
}

// Four steps down by semitones, the last one wobbling away.
void levelFail(Track& t) {
  const int fall[] = {67, 66, 65};
  for (int i = 0; i < 3; ++i) {
    // Steps are 0.35 s apart but last 0.32 s, so a gap of 0.03 s separates them.
    const double start = 0.35 * i;
    addTone(t, {.start = start,
                .length = 0.32,
                .hz = noteHz(fall[i]),
                .amp = 0.3f,
                .wave = Wave::Triangle,
                .attack = 0.01f,
                .release = 0.05f});
    // A quiet saw an octave below adds a rasp to the soft triangle.
    addTone(t, {.start = start,
                .length = 0.32,
                .hz = noteHz(fall[i] - 12),
                .amp = 0.1f,
                .wave = Wave::Saw,
                .attack = 0.01f,
                .release = 0.05f});
  }
  // The fourth step falls on the same grid, 3 * 0.35 = 1.05 s, and ends at 1.75 s, the recipe's
  // length.
  addTone(t, {.start = 1.05,
              .length = 0.7,
              .hz = noteHz(64),
              .amp = 0.3f,
              .wave = Wave::Triangle,
              .attack = 0.01f,
              .release = 0.25f,
              .decay = 1.5f,
              .vibratoHz = 5.f,
              .vibratoSemitones = 0.35f});
  // The vibrato must match the note above, or the two octaves would drift apart as they wobble.
  addTone(t, {.start = 1.05,
              .length = 0.7,
              .hz = noteHz(52),
              .amp = 0.1f,
              .wave = Wave::Saw,
              .attack = 0.01f,
              .release = 0.25f,
              .decay = 1.5f,
              .vibratoHz = 5.f,
              .vibratoSemitones = 0.35f});
}

// The harmony of one bar, in semitone note numbers. Both loops read it.
struct Chord {
  int root;  // the bass note
  int tones[3];
};

// A calm four-bar loop: soft chords, a gentle arpeggio and a walking bass, at 120 bpm.
constexpr double kMenuBeat = 0.5;
void menuMusic(Track& t) {
  constexpr double kBeat = kMenuBeat;
  // The tones are ordered so that each voice moves at most three semitones from one bar to the
  // next: the middle one goes 64, 62, 60, 60.
  const Chord bars[] = {
      {48, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}};
  for (int bar = 0; bar < 4; ++bar) {
    const Chord& c = bars[bar];
    // Four beats of 0.5 s make a bar of 2 s, so the third bar starts at 4 s.
    const double start = bar * 4 * kBeat;
    for (int note : c.tones)
      addTone(t, {.start = start,
                  .length = 4 * kBeat,
                  .hz = noteHz(note),
                  .amp = 0.12f,
                  .wave = Wave::Triangle,
                  .attack = 0.25f,
                  .release = 0.5f});
    // Indexes into the chord's tones, not notes, so the same up-and-down figure fits every bar.
    const int pattern[] = {0, 1, 2, 1, 0, 1, 2, 1};
    // Two steps a beat, 0.25 s apart. The notes last 0.22 s and sit an octave above the chord,
    // which keeps them clear of it.
    for (int step = 0; step < 8; ++step)
      addTone(t, {.start = start + step * kBeat / 2,
                  .length = 0.22,
                  .hz = noteHz(c.tones[pattern[step]] + 12),
                  .amp = 0.07f,
                  .wave = Wave::Square,
                  .attack = 0.004f,
                  .release = 0.05f,
                  .decay = 7.f});
    // Beats count from 0, so the second beat has no bass note. On the last beat the bass rises
    // seven semitones, from 48 to 55 in the first bar, to lead into the next.
    for (int beat : {0, 2, 3})
      addTone(t, {.start = start + beat * kBeat,
                  .length = 0.45,
                  .hz = noteHz(beat == 3 ? c.root + 7 : c.root),
                  .amp = 0.35f,
                  .wave = Wave::Triangle,
                  .attack = 0.005f,
                  .release = 0.1f,
                  .decay = 2.f});
    // Ticks fall halfway between beats. The seed depends on the beat, so the four ticks of a bar
    // use different noise and each bar repeats them.
    for (int beat = 0; beat < 4; ++beat)
      addNoise(t, {.start = start + (beat + 0.5) * kBeat,
                   .length = 0.05,
                   .amp = 0.05f,
                   .band = Band::High,
                   .hz = 6000,
                   .attack = 0.001f,
                   .release = 0.02f,
                   .decay = 50.f,
                   .seed = unsigned(17 + beat)});
  }
}

// Four on the floor at 128 bpm: kick, off-beat hats and bass, claps on two and four, chord stabs.
constexpr double kDanceBeat = 60.0 / 128.0;
void danceMusic(Track& t) {
  constexpr double kBeat = kDanceBeat;
  const Chord bars[] = {
      {45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}}};
  for (int bar = 0; bar < 4; ++bar) {
    const Chord& c = bars[bar];
    for (int beat = 0; beat < 4; ++beat) {
      const double at = (bar * 4 + beat) * kBeat;
      // A beat lasts 0.46875 s, so the off-beat comes about 0.234 s after it.
      const double off = at + kBeat / 2;
      // The kick is a tone dropping from 150 to 42 Hz. At 0.28 s it is over well before the next
      // beat.
      addTone(t, {.start = at,
                  .length = 0.28,
                  .hz = 150,
                  .hzEnd = 42,
                  .amp = 0.9f,
                  .attack = 0.001f,
                  .release = 0.05f,
                  .decay = 10.f});
      addNoise(t, {.start = off,
                   .length = 0.06,
                   .amp = 0.15f,
                   .band = Band::High,
                   .hz = 7000,
                   .attack = 0.001f,
                   .release = 0.02f,
                   .decay = 60.f,
                   .seed = unsigned(3 + beat)});
      // Placed off the beat to leave room for the kick: it enters in the kick's tail and ends
      // about 0.034 s before the next one.
      addTone(t, {.start = off,
                  .length = 0.2,
                  .hz = noteHz(c.root),
                  .amp = 0.3f,
                  .wave = Wave::Saw,
                  .attack = 0.003f,
                  .release = 0.05f,
                  .decay = 9.f});
      // Beats count from 0, so 1 and 3 are the two and the four. The seed changes with the bar, so
      // the clap's noise differs between bars.
      if (beat == 1 || beat == 3)
        addNoise(t, {.start = at,
                     .length = 0.16,
                     .amp = 0.5f,
                     .band = Band::Pass,
                     .hz = 1400,
                     .resonance = 0.9f,
                     .attack = 0.001f,
                     .release = 0.05f,
                     .decay = 22.f,
                     .seed = unsigned(41 + bar)});
      // Each stab answers its clap half a beat later, an octave above the written chord.
      if (beat == 1 || beat == 3)
        for (int note : c.tones)
          addTone(t, {.start = off,
                      .length = 0.18,
                      .hz = noteHz(note + 12),
                      .amp = 0.07f,
                      .wave = Wave::Square,
                      .attack = 0.003f,
                      .release = 0.05f,
                      .decay = 8.f});
    }
  }
}

}  // namespace

// The loop lengths use the same beat constants as the composers, so a tempo change moves both
// together. Four bars of four beats give 16 * 0.5 = 8 s for the menu and 16 * 60 / 128 = 7.5 s for
// the dance. A length that did not match would leave a gap or an overlap where the loop joins.
const std::vector<ClipRecipe>& musicRecipes() {
  static const std::vector<ClipRecipe> recipes = {
      {"level_complete", 1.35, false, 0.6f, &levelComplete},
      {"level_fail", 1.75, false, 0.6f, &levelFail},
      {"menu_music", 16 * kMenuBeat, true, 0.5f, &menuMusic},
      {"dance_music", 16 * kDanceBeat, true, 0.5f, &danceMusic},
  };
  return recipes;
}

}  // namespace audio
