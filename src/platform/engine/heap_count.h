#pragma once
// Heap allocations made by the process so far, malloc family and operator new alike. The count
// comes from allocation hooks that only the game and benchmark programs link (heap_hooks.cpp);
// elsewhere, and under a sanitizer, counting() is false and the count stays 0.
#include <atomic>
#include <cstdint>

namespace engine {

extern constinit std::atomic<std::uint64_t> gHeapAllocations;
extern constinit std::atomic<bool> gHeapCounting;  // set by the hooks when they are linked

inline std::uint64_t heapAllocations() {
  return gHeapAllocations.load(std::memory_order_relaxed);
}
inline bool heapCounting() {
  return gHeapCounting.load(std::memory_order_relaxed);
}

}  // namespace engine
