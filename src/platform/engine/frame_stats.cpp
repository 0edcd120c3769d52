#include "platform/engine/frame_stats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/heap_count.h"

namespace engine {

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const double rank = std::ceil(p / 100.0 * double(values.size()));
  const std::size_t i = std::size_t(std::clamp(rank, 1.0, double(values.size()))) - 1;
  return values[i];
}

long peakRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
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
  std::uint64_t allocations = 0, allocating = 0;
  double totalMs = 0.0;
  for (const Frame& f : frames_) {
    totalMs += f.wallMs;
    allocations += f.allocations;
    if (f.allocations) ++allocating;
  }
  char tail[192];
  std::snprintf(
      tail, sizeof tail,
      ",\"allocations_per_frame\":%.3f,\"allocating_frames\":%llu,\"allocations_counted\":%s,"
      "\"peak_rss_kb\":%ld}",
      frames_.empty() ? 0.0 : double(allocations) / double(frames_.size()),
      static_cast<unsigned long long>(allocating), heapCounting() ? "true" : "false", rssKb);
  char total[48];
  std::snprintf(total, sizeof total, ",\"total_ms\":%.3f", totalMs);
  return "{\"frames\":" + std::to_string(frames_.size()) + total +
         ",\"frame_ms\":" + summary(&Frame::wallMs) +
         ",\"cpu_update_ms\":" + summary(&Frame::updateMs) +
         ",\"cpu_physics_ms\":" + summary(&Frame::physicsMs) +
         ",\"cpu_render_ms\":" + summary(&Frame::renderMs) + tail;
}

}  // namespace engine
