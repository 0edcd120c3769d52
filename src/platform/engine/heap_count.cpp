/*
 * Keeps the process-wide allocation counters and a small table of driver code ranges. The
 * allocation hooks bump the counters and look each caller up in the table, which markDriverCode()
 * extends. Nothing here locks or allocates, since the lookup runs inside malloc itself.
 */
#include "platform/engine/heap_count.h"

#include <cstddef>

namespace engine {

// Constant-initialised, because allocations can happen before dynamic initialisers run.
constinit std::atomic<std::uint64_t> gHeapAllocations{0};
constinit std::atomic<std::uint64_t> gDriverHeapAllocations{0};
constinit std::atomic<bool> gHeapCounting{false};

namespace {
// Read by every allocation on every thread, so fixed and lock-free: a range is written first
// and published by the count.
constexpr std::size_t kMaxRanges = 32;
struct Range {
  std::atomic<std::uintptr_t> begin{0}, end{0};
};
constinit Range gRanges[kMaxRanges];
constinit std::atomic<std::size_t> gRangeCount{0};
}  // namespace

// Calls must not overlap: two at once would write the same slot. Marking a known range again
// succeeds without using another.
bool markDriverCode(std::uintptr_t begin, std::uintptr_t end) {
  const std::size_t n = gRangeCount.load(std::memory_order_acquire);
  for (std::size_t i = 0; i < n; ++i)
    if (gRanges[i].begin.load(std::memory_order_relaxed) == begin &&
        gRanges[i].end.load(std::memory_order_relaxed) == end)
      return true;
  if (n == kMaxRanges || end <= begin) return false;
  gRanges[n].begin.store(begin, std::memory_order_relaxed);
  gRanges[n].end.store(end, std::memory_order_relaxed);
  // Pairs with the acquire loads, so whoever sees the new count also sees its range.
  gRangeCount.store(n + 1, std::memory_order_release);
  return true;
}

bool isDriverCode(std::uintptr_t caller) {
  const std::size_t n = gRangeCount.load(std::memory_order_acquire);
  for (std::size_t i = 0; i < n; ++i)
    if (caller >= gRanges[i].begin.load(std::memory_order_relaxed) &&
        caller < gRanges[i].end.load(std::memory_order_relaxed))
      return true;
  return false;
}

}  // namespace engine
