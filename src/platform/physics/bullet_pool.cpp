#include "platform/physics/bullet_pool.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define COACHLINE_BULLET_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define COACHLINE_BULLET_POOL 0
#endif
#endif
#ifndef COACHLINE_BULLET_POOL
#define COACHLINE_BULLET_POOL 1
#endif

namespace physics::detail {
namespace {

#if COACHLINE_BULLET_POOL

constexpr std::size_t kStep = 16;  // block sizes are multiples of this; so is every payload's start
constexpr std::size_t kClasses = 64;  // up to 1 KiB; larger blocks come from the heap directly
constexpr std::size_t kChunkBytes = 256 * 1024;
constexpr std::size_t kMaxChunks = 4096;  // 1 GiB; past that the heap again
constexpr std::size_t kHeader = kStep;    // holds the block's class

struct FreeBlock {
  FreeBlock* next;
};

struct Pool {
  std::mutex mutex;
  std::array<FreeBlock*, kClasses> free{};
  std::array<char*, kMaxChunks> chunks{};
  std::size_t chunkCount = 0;
  char* cursor = nullptr;  // the unused rest of the newest chunk
  char* end = nullptr;

  bool owns(const char* p) const {
    for (std::size_t i = 0; i < chunkCount; ++i)
      if (p >= chunks[i] && p < chunks[i] + kChunkBytes) return true;
    return false;
  }

  // A fresh block of `bytes` (header included) from the chunks, or null when they are full.
  char* carve(std::size_t bytes) {
    if (static_cast<std::size_t>(end - cursor) < bytes) {
      if (chunkCount == kMaxChunks) return nullptr;
      auto* chunk = static_cast<char*>(std::malloc(kChunkBytes));
      if (!chunk) return nullptr;
      chunks[chunkCount++] = chunk;
      cursor = chunk;
      end = chunk + kChunkBytes;
    }
    char* block = cursor;
    cursor += bytes;
    return block;
  }
};

Pool& pool() {
  static auto* p = new Pool();  // never freed: Bullet may free a block from any static's end
  return *p;
}

// Bullet's own default zeroes what it hands out; so does this.
void* allocate(std::size_t size) {
  const std::size_t cls = (size + kStep - 1) / kStep;
  if (cls >= kClasses) return std::calloc(1, size);
  const std::size_t bytes = kHeader + cls * kStep;
  Pool& p = pool();
  char* block = nullptr;
  {
    std::lock_guard lock(p.mutex);
    if (FreeBlock* f = p.free[cls]) {
      p.free[cls] = f->next;
      block = reinterpret_cast<char*>(f) - kHeader;
    } else {
      block = p.carve(bytes);
    }
  }
  if (!block) return std::calloc(1, size);
  std::memcpy(block, &cls, sizeof cls);
  char* payload = block + kHeader;
  std::memset(payload, 0, cls * kStep);
  return payload;
}

void release(void* ptr) {
  if (!ptr) return;
  auto* payload = static_cast<char*>(ptr);
  Pool& p = pool();
  std::lock_guard lock(p.mutex);
  if (!p.owns(payload)) {
    std::free(ptr);  // a large block, or one made before the pool was in use
    return;
  }
  std::size_t cls = 0;
  std::memcpy(&cls, payload - kHeader, sizeof cls);
  auto* f = reinterpret_cast<FreeBlock*>(payload);
  f->next = p.free[cls];
  p.free[cls] = f;
}

#endif

}  // namespace

void useBulletPool() {
#if COACHLINE_BULLET_POOL
  static const bool installed = [] {
    btAlignedAllocSetCustom(allocate, release);
    return true;
  }();
  (void)installed;
#endif
}

void* poolAllocate(std::size_t size) {
#if COACHLINE_BULLET_POOL
  return allocate(size);
#else
  return std::calloc(1, size);
#endif
}

void poolRelease(void* block) {
#if COACHLINE_BULLET_POOL
  release(block);
#else
  std::free(block);
#endif
}

bool bulletPoolInUse() {
  return COACHLINE_BULLET_POOL != 0;
}

}  // namespace physics::detail
