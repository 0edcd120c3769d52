/*
 * Produces smooth pseudo-random motion by walking a point through a 2D gradient noise field. The
 * one-argument constructor draws the start from a generator shared by the whole process, Update
 * moves the point and stretches the sampled 0..1 value to -1..1, and Perlin depends on its two
 * coordinates alone. Starting points therefore depend on how many were drawn since the last
 * reseed.
 */
#include "fx/noise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include "platform/engine/time.h"

namespace game {
namespace {

constexpr std::uint32_t kDefaultSeed = 0x5eed2d;

// Built on first use, so a Noise constructed during another file's static initialisation still
// finds it seeded.
std::mt19937& generator() {
  static std::mt19937 g(kDefaultSeed);
  return g;
}

float uniform01() {
  return std::uniform_real_distribution<float>(0.f, 1.f)(generator());
}

// Ken Perlin's reference permutation, doubled so that lookups need no wrap.
const std::array<std::uint8_t, 512>& permutation() {
  // The largest index corner() forms is 255 + 255 + 1 = 511, the last entry of the doubled table.
  static const std::array<std::uint8_t, 512> p = [] {
    static constexpr std::uint8_t base[256] = {
        151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,
        103, 30,  69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,
        0,   26,  197, 62,  94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149,
        56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166,
        77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,  55,  46,
        245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187,
        208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186,
        3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212,
        207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213, 119, 248,
        152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
        19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
        242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107,
        49,  192, 214, 31,  181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,
        150, 254, 138, 236, 205, 93,  222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,
        215, 61,  156, 180};
    std::array<std::uint8_t, 512> out{};
    for (int i = 0; i < 512; ++i) out[std::size_t(i)] = base[i & 255];
    return out;
  }();
  return p;
}

// Quintic ease whose first and second derivatives are zero at 0 and 1, so neighbouring cells join
// without a crease; fade(0.5) = 0.125 * 4 = 0.5.
float fade(float t) {
  return t * t * t * (t * (t * 6.f - 15.f) + 10.f);
}

float lerp(float a, float b, float t) {
  return a + t * (b - a);
}

// Eight gradients: the axes and the diagonals.
float grad(std::uint8_t hash, float x, float y) {
  switch (hash & 7) {
    case 0:
      return x + y;
    case 1:
      return -x + y;
    case 2:
      return x - y;
    case 3:
      return -x - y;
    case 4:
      return x;
    case 5:
      return -x;
    case 6:
      return y;
    default:
      return -y;
  }
}

}  // namespace

// The zero start is a placeholder for the two draws. They are separate statements, x first, so a
// given seed repeats the same points.
Noise::Noise(float s) : Noise(s, glm::vec2(0.f)) {
  seed.x = uniform01();
  seed.y = uniform01();
}

Noise::Noise(float s, glm::vec2 start) : seed(start), speed(s) {}

float Noise::Update() {
  return Update(engine::Time::delta());
}

float Noise::Update(float frameTime) {
  seed += glm::vec2(speed * frameTime);
  return 2.f * Perlin(seed.x, seed.y) - 1.f;
}

float Noise::Perlin(float x, float y) {
  // Converting NaN or infinity to an integer is undefined, so such input gives the midpoint, which
  // Update turns into 0.
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  const float fx = std::floor(x), fy = std::floor(y);
  // Taking the floor before the mask keeps negative cells right: x = -0.25 gives fx = -1, cell 255
  // and dx = 0.75. The field repeats every 256 units.
  const int xi = static_cast<int>(static_cast<long long>(fx) & 255);
  const int yi = static_cast<int>(static_cast<long long>(fy) & 255);
  const float dx = x - fx, dy = y - fy;
  const auto& p = permutation();
  auto corner = [&](int cx, int cy) { return p[std::size_t(p[std::size_t(xi + cx)] + yi + cy)]; };
  const float u = fade(dx), v = fade(dy);
  // Each gradient gets the offset from its own corner, hence the - 1 on the far side.
  const float bottom = lerp(grad(corner(0, 0), dx, dy), grad(corner(1, 0), dx - 1.f, dy), u);
  const float top =
      lerp(grad(corner(0, 1), dx, dy - 1.f), grad(corner(1, 1), dx - 1.f, dy - 1.f), u);
  // The diagonal gradients reach a little past +-1 in rare spots; the shake's bound relies on 0..1.
  return std::clamp(0.5f + 0.5f * lerp(bottom, top, v), 0.f, 1.f);
}

void Noise::reseed(std::uint32_t value) {
  generator().seed(value);
}

}  // namespace game
