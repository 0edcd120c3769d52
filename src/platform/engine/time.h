#pragma once
// The clock of the running engine, as behaviours read it.
#include <cstdint>

namespace engine {

struct Clock {
  std::uint64_t frame = 0;       // frames begun since start
  double time = 0.0;             // game time: sum of frame time x time scale
  float delta = 0.f;             // this frame's game time; 0.02 inside a physics step
  double unscaledTime = 0.0;     // sum of clamped real frame durations
  float unscaledDelta = 0.f;     // this frame's clamped real duration
  double unscaledSeconds = 0.0;  // the same, unrounded: what a replay must pass again
  double physicsTime = 0.0;      // physics-step clock: +0.02 per step
  float timeScale = 1.f;
  double accumulator = 0.0;  // game time not yet stepped by physics
  bool inPhysicsStep = false;
};

namespace Time {
inline constexpr float kPhysicsStep = 0.02f;
inline constexpr double kPhysicsStepSeconds = 0.02;  // the clocks add this exactly
inline constexpr double kMaxRealFrame = 1.0 / 3.0;

float delta();  // frame time on the game clock (0.02 inside physics steps)
float unscaledDelta();
double time();          // game time since start
double unscaledTime();  // real (clamped) time since start
double physicsTime();   // physics-step clock since start
float timeScale();
void setTimeScale(float scale);  // process-wide; survives scene changes; clamped to >= 0
std::uint64_t frameCount();
}  // namespace Time

}  // namespace engine
