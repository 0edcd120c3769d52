#pragma once
// Replaces the global operator new and delete with counting versions so a benchmark can report
// how many heap allocations an iteration makes. Include it in exactly one file of a benchmark
// program (each bench/*.cpp is its own program).
#include <atomic>
#include <cstdlib>
#include <new>

namespace bench_support {
inline std::atomic<long> gAllocations{0};
}  // namespace bench_support

// Out of line: inlined, GCC pairs malloc and free across new and delete and warns of a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
  bench_support::gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
