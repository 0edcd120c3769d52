#pragma once
// Heap allocations so far, malloc family included: every benchmark program links the counting
// hooks (src/platform/engine/hooks/heap_hooks.cpp).
#include "platform/engine/heap_count.h"

namespace bench_support {

struct AllocationCount {
  long load() const { return static_cast<long>(engine::heapAllocations()); }
};
inline AllocationCount gAllocations;

}  // namespace bench_support
