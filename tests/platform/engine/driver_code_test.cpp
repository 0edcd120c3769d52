// Which allocations the heap counter puts down to the graphics driver: those called from code
// marked as the driver's, and no others.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/engine/heap_count.h"

namespace {

TEST(DriverCode, OnlyCallersInsideAMarkedRangeAreTheDriver) {
  // Addresses no code of this process has: the table is shared by the whole process.
  const std::uintptr_t base = UINTPTR_MAX - 0x10000;
  ASSERT_TRUE(engine::markDriverCode(base, base + 0x100));
  ASSERT_TRUE(engine::markDriverCode(base, base + 0x100));           // marking twice is harmless
  EXPECT_FALSE(engine::markDriverCode(base + 0x300, base + 0x200));  // an empty range
  struct Case {
    std::uintptr_t caller;
    bool driver;
  };
  for (const Case& c : {Case{base - 1, false}, Case{base, true}, Case{base + 0xff, true},
                        Case{base + 0x100, false}, Case{base + 0x250, false},
                        Case{reinterpret_cast<std::uintptr_t>(&engine::isDriverCode), false}}) {
    SCOPED_TRACE(c.caller - base);
    EXPECT_EQ(engine::isDriverCode(c.caller), c.driver);
  }
}

}  // namespace
