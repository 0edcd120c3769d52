// The engine hum. Every partial repeats a whole number of times in the loop, so the loop joins
// without a click; its pitch is then set by how fast the mixer reads it.
#include <cmath>
#include <numbers>

#include "platform/audio/clip_bank.h"
#include "platform/audio/synth.h"

namespace audio {

namespace {

constexpr double kLoop = 0.5;  // seconds

void engineHum(synth::Track& t) {
  constexpr double kFiring = 48.0;  // Hz at pitch 1: 24 cycles a loop
  const long n = long(t.size());
  for (long i = 0; i < n; ++i) {
    const double time = double(i) / synth::kRate;
    const double w = 2.0 * std::numbers::pi * kFiring * time;
    double v = 0.0;
    for (int h = 1; h <= 10; ++h) v += std::sin(h * w + 0.7 * h * h) / std::pow(h, 1.3);
    v += 0.35 * std::sin(0.5 * w);  // the uneven beat of the cylinders
    v *= 1.0 + 0.2 * std::sin(2.0 * std::numbers::pi * 6.0 * time);  // 3 cycles a loop
    t.add(i, float(v));
  }
}

}  // namespace

const std::vector<ClipRecipe>& engineRecipes() {
  static const std::vector<ClipRecipe> recipes = {{"engine", kLoop, true, 0.5f, &engineHum}};
  return recipes;
}

}  // namespace audio
