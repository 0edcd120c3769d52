/*
 * Keeps the flag atomic, so one thread may set it while others read.
 */
#include "platform/render/headless.h"

#include <atomic>

namespace render {
namespace {
std::atomic<bool> gHeadless{false};
}  // namespace

void setHeadless(bool on) {
  gHeadless = on;
}
bool headless() {
  return gHeadless;
}

}  // namespace render
