#pragma once
// Smooth noise that wanders over time: 2D Perlin gradient noise sampled along a diagonal line
// from a random starting point.
#include <cstdint>
#include <glm/vec2.hpp>

namespace game {

class Noise {
 public:
  glm::vec2 seed{0.f};  // the current sampling point
  float speed = 0.f;    // how far the point moves per second along each axis

  explicit Noise(float speed);  // starts at a point drawn from the process's noise generator
  Noise(float speed, glm::vec2 start);

  float Update();                 // advances by the frame time; about -1..1
  float Update(float frameTime);  // the same for a given step

  // 2D Perlin gradient noise in 0..1, 0.5 on every lattice point.
  static float Perlin(float x, float y);
  // Restarts the generator behind the starting points (fixed by default, for repeatable runs).
  static void reseed(std::uint32_t value);
};

}  // namespace game
