#pragma once
// Bullet's heap, recycled: its broadphase frees and makes tree nodes and its dispatcher contact
// algorithms whenever bodies move between stages or meet, so a world in motion would allocate in
// most steps. Small blocks it gives back are kept by size and handed out again; larger ones go
// to the heap as before. Memory is never returned to the system, so it stays at Bullet's peak.
// Not used under a sanitizer, which must see every block come and go.

#include <cstddef>

namespace physics::detail {

void useBulletPool();    // once, before the first world; later calls do nothing
bool bulletPoolInUse();  // false under a sanitizer
// What Bullet calls once the pool is in use: zeroed blocks, as its own allocator gives.
void* poolAllocate(std::size_t size);
void poolRelease(void* block);

}  // namespace physics::detail
