#pragma once
// Keeps a windowed run in step with the wall clock: each frame passes the time the last one
// really took (the engine clamps it), and frames are begun on a 60 Hz schedule that starts over
// from now whenever it has fallen behind, so a stall is followed by no burst of frames.
#include <chrono>

namespace engine {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  // The real seconds to pass to this frame: since the last frame began (the first: one frame).
  double beginFrame(Clock::time_point now);
  // When to begin the next frame.
  Clock::time_point nextFrameAt(Clock::time_point now);

 private:
  bool started_ = false;
  Clock::time_point lastBegin_{};
  Clock::time_point next_{};
};

}  // namespace engine
