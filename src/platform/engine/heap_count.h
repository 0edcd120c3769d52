#pragma once
// Heap allocations made by the process so far, malloc family and operator new alike. The count
// comes from allocation hooks that only the game and benchmark programs link (heap_hooks.cpp);
// elsewhere, and under a sanitizer, counting() is false and the count stays 0.
//
// Allocations whose caller lies in code marked as the graphics driver's are also counted apart:
// a software rasteriser allocates inside our draw calls, which no choice of ours removes.
#include <atomic>
#include <cstdint>

namespace engine {

extern constinit std::atomic<std::uint64_t> gHeapAllocations;
extern constinit std::atomic<std::uint64_t> gDriverHeapAllocations;
extern constinit std::atomic<bool> gHeapCounting;  // set by the hooks when they are linked

inline std::uint64_t heapAllocations() {
  return gHeapAllocations.load(std::memory_order_relaxed);
}
// The share of heapAllocations() made directly by driver code.
inline std::uint64_t driverHeapAllocations() {
  return gDriverHeapAllocations.load(std::memory_order_relaxed);
}
inline bool heapCounting() {
  return gHeapCounting.load(std::memory_order_relaxed);
}

// Marks [begin, end) as driver code. Ranges are only ever added; false when the table is full.
bool markDriverCode(std::uintptr_t begin, std::uintptr_t end);
// Whether an allocation called from `caller` is the driver's (what the hooks ask).
bool isDriverCode(std::uintptr_t caller);

}  // namespace engine
