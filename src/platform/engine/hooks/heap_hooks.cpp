// Counts every heap allocation of the program that links this file: the malloc family is
// defined here and forwards to glibc's own, so the C libraries and the GL driver are all counted.
// operator new is defined here too, so that its caller (not libstdc++) is the one that is told
// apart as driver code or not. Linked only into the game and the benchmarks, never under a
// sanitizer (which brings its own allocator).
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <new>

#include "platform/engine/heap_count.h"

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
void __libc_free(void* p);
}

namespace {
// Each hook passes its own return address: the code that asked for the memory.
inline void counted(void* caller) {
  engine::gHeapAllocations.fetch_add(1, std::memory_order_relaxed);
  if (engine::isDriverCode(reinterpret_cast<std::uintptr_t>(caller)))
    engine::gDriverHeapAllocations.fetch_add(1, std::memory_order_relaxed);
}
struct Announce {
  Announce() { engine::gHeapCounting.store(true); }
} gAnnounce;
}  // namespace

extern "C" {

void* malloc(std::size_t size) noexcept {
  counted(__builtin_return_address(0));
  return __libc_malloc(size);
}
void free(void* p) noexcept {
  __libc_free(p);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
  counted(__builtin_return_address(0));
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept {
  counted(__builtin_return_address(0));
  return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
  counted(__builtin_return_address(0));
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  counted(__builtin_return_address(0));
  return __libc_memalign(alignment, size);
}
void* valloc(std::size_t size) noexcept {
  counted(__builtin_return_address(0));
  return __libc_valloc(size);
}
void* pvalloc(std::size_t size) noexcept {
  counted(__builtin_return_address(0));
  return __libc_pvalloc(size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
  counted(__builtin_return_address(0));
  void* p = __libc_memalign(alignment, size);
  if (!p && size != 0) return ENOMEM;
  *out = p;
  return 0;
}

}  // extern "C"

namespace {
void* allocateOrThrow(std::size_t size, std::size_t alignment) {
  if (size == 0) size = 1;
  for (;;) {
    void* p = alignment ? __libc_memalign(alignment, size) : __libc_malloc(size);
    if (p) return p;
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}
void* allocateOrNull(std::size_t size, std::size_t alignment) noexcept {
  try {
    return allocateOrThrow(size, alignment);
  } catch (...) {
    return nullptr;
  }
}
}  // namespace

// libstdc++'s operator delete frees with free(), which takes these blocks as it takes its own.
void* operator new(std::size_t size) {
  counted(__builtin_return_address(0));
  return allocateOrThrow(size, 0);
}
void* operator new[](std::size_t size) {
  counted(__builtin_return_address(0));
  return allocateOrThrow(size, 0);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  counted(__builtin_return_address(0));
  return allocateOrNull(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  counted(__builtin_return_address(0));
  return allocateOrNull(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  counted(__builtin_return_address(0));
  return allocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  counted(__builtin_return_address(0));
  return allocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  counted(__builtin_return_address(0));
  return allocateOrNull(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  counted(__builtin_return_address(0));
  return allocateOrNull(size, static_cast<std::size_t>(alignment));
}
