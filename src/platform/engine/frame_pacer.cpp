/*
 * Measures the time between frame starts and, separately, advances a schedule of start times in
 * steps of kFrame.
 */
#include "platform/engine/frame_pacer.h"

namespace engine {
namespace {
constexpr auto kFrame = std::chrono::duration_cast<FramePacer::Clock::duration>(
    std::chrono::duration<double>(FramePacer::kFrameSeconds));
}

double FramePacer::beginFrame(Clock::time_point now) {
  if (!started_) {
    started_ = true;
    lastBegin_ = now;
    // The first frame anchors the schedule, so later start times are counted from it.
    next_ = now;
    return kFrameSeconds;
  }
  const double seconds = std::chrono::duration<double>(now - lastBegin_).count();
  lastBegin_ = now;
  // Two calls at the same instant give 0, never a negative step.
  return seconds > 0.0 ? seconds : 0.0;
}

FramePacer::Clock::time_point FramePacer::nextFrameAt(Clock::time_point now) {
  next_ += kFrame;
  if (next_ < now) next_ = now;  // behind: start the schedule over rather than catch up
  return next_;
}

}  // namespace engine
