#include "platform/physics/bullet_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

// Bullet's own allocator zeroes each block; code in Bullet may count on it, so a recycled
// block must come back as clean as a new one, small (from the pool) or large (from the heap).
TEST(BulletPool, ABlockGivenBackComesOutAgainZeroed) {
  const bool pooled = physics::detail::bulletPoolInUse();
  for (std::size_t size : {1u, 48u, 200u, 1000u, 5000u}) {
    SCOPED_TRACE(size);
    void* first = physics::detail::poolAllocate(size);
    ASSERT_TRUE(first);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % 16, 0u);
    std::memset(first, 0xAB, size);
    physics::detail::poolRelease(first);
    auto* again = static_cast<unsigned char*>(physics::detail::poolAllocate(size));
    ASSERT_TRUE(again);
    if (pooled && size < 1000) {
      EXPECT_EQ(static_cast<void*>(again), first) << "the same block, recycled";
    }
    for (std::size_t i = 0; i < size; ++i) ASSERT_EQ(again[i], 0) << i;
    physics::detail::poolRelease(again);
  }
}

}  // namespace
