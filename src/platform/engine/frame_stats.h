#pragma once
// What --benchmark reports: each frame's wall time and the main thread's CPU time per step,
// with heap allocations, summarised as one JSON object.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FrameStats {
 public:
  struct Frame {
    double wallMs, updateMs, physicsMs, renderMs;
    std::uint64_t allocations;
    std::uint64_t driverAllocations;  // the share made by the graphics driver's own code
  };
  // Room for the next frame, made before that frame is measured: a list growing inside add()
  // would count as the next frame's allocation.
  void makeRoom() {
    if (frames_.size() == frames_.capacity()) frames_.reserve(frames_.size() * 2 + 1024);
  }
  void add(const Frame& f) { frames_.push_back(f); }
  std::size_t size() const { return frames_.size(); }
  // {"frames":N,"total_ms":..,"frame_ms":{"median":..,"p95":..,"p99":..,"max":..},"cpu_update_ms":{..},
  //  "cpu_physics_ms":{..},"cpu_render_ms":{..},"allocations_per_frame":..,"allocating_frames":..,
  //  "driver_allocations_per_frame":..,"game_allocations_per_frame":..,"game_allocating_frames":..,
  //  "allocations_counted":true|false (false without the counting hooks),"peak_rss_kb":..}
  // allocations_per_frame counts all; game_ is the same without the graphics driver's share.
  std::string json(long peakRssKb) const;

 private:
  std::vector<Frame> frames_;
};

// The nearest-rank percentile (0..100) of the values; 0 for none.
double percentile(std::vector<double> values, double p);
long peakRssKb();  // of this process so far

}  // namespace engine
