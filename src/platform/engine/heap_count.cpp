/*
 * Holds the process-wide allocation count and the flag that says whether it is kept.
 */
#include "platform/engine/heap_count.h"

namespace engine {

// Constant initialisation lets allocations be counted before dynamic initialisers run.
constinit std::atomic<std::uint64_t> gHeapAllocations{0};
constinit std::atomic<bool> gHeapCounting{false};

}  // namespace engine
