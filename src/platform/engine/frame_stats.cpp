/*
 * Reduces the frames recorded in a FrameStats to one line of JSON. Each timing column is copied
 * out and ranked by percentile(), while the allocation counts are summed over the whole run. The
 * caller supplies the peak memory figure, which peakRssKb() can read.
 */
#include "platform/engine/frame_stats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/heap_count.h"

namespace engine {

// Taken by value because it is sorted here. For ten values, p 95 gives rank ceil(9.5) = 10, the
// largest, and p 50 gives rank 5, the lower of the middle two.
double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const double rank = std::ceil(p / 100.0 * double(values.size()));
  // The clamp turns p 0 into rank 1, so the subtraction cannot wrap.
  const std::size_t i = std::size_t(std::clamp(rank, 1.0, double(values.size()))) - 1;
  return values[i];
}

long peakRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  // Linux reports this in kilobytes.
  return u.ru_maxrss;
}

std::string FrameStats::json(long rssKb) const {
  auto summary = [&](double Frame::*field) {
    std::vector<double> v;
    v.reserve(frames_.size());
    for (const Frame& f : frames_) v.push_back(f.*field);
    char buf[160];
    std::snprintf(buf, sizeof buf, "{\"median\":%.3f,\"p95\":%.3f,\"p99\":%.3f,\"max\":%.3f}",
                  percentile(v, 50), percentile(v, 95), percentile(v, 99), percentile(v, 100));
    return std::string(buf);
  };
  std::uint64_t allocations = 0, allocating = 0, driver = 0, gameAllocating = 0;
  double totalMs = 0.0;
  for (const Frame& f : frames_) {
    totalMs += f.wallMs;
    allocations += f.allocations;
    driver += f.driverAllocations;
    if (f.allocations) ++allocating;
    if (f.allocations > f.driverAllocations) ++gameAllocating;
  }
  // With no frames the sums are zero, so dividing by 1 prints 0.000 rather than NaN.
  const double n = frames_.empty() ? 1.0 : double(frames_.size());
  // Holds the end of the object, closing brace included; snprintf cuts off what does not fit, so a
  // new field may need a larger buffer.
  char tail[320];
  std::snprintf(tail, sizeof tail,
                ",\"allocations_per_frame\":%.3f,\"allocating_frames\":%llu,"
                "\"driver_allocations_per_frame\":%.3f,\"game_allocations_per_frame\":%.3f,"
                "\"game_allocating_frames\":%llu,\"allocations_counted\":%s,\"peak_rss_kb\":%ld}",
                double(allocations) / n, static_cast<unsigned long long>(allocating),
                double(driver) / n, double(allocations - driver) / n,
                static_cast<unsigned long long>(gameAllocating), heapCounting() ? "true" : "false",
                rssKb);
  char total[48];
  std::snprintf(total, sizeof total, ",\"total_ms\":%.3f", totalMs);
  return "{\"frames\":" + std::to_string(frames_.size()) + total +
         ",\"frame_ms\":" + summary(&Frame::wallMs) +
         ",\"cpu_update_ms\":" + summary(&Frame::updateMs) +
         ",\"cpu_physics_ms\":" + summary(&Frame::physicsMs) +
         ",\"cpu_render_ms\":" + summary(&Frame::renderMs) + tail;
}

}  // namespace engine
