/*
 * Keeps the screen size and sleep timeout in independent atomics, readable from any thread; width
 * and height are stored one after the other.
 */
#include "platform/engine/screen.h"

#include <atomic>

namespace engine::Screen {
namespace {
std::atomic<int> gSleep{kSystemSetting};
std::atomic<int> gWidth{1920};
std::atomic<int> gHeight{1080};
}  // namespace

void setSleepTimeout(int timeout) {
  gSleep = timeout;
}
int sleepTimeout() {
  return gSleep;
}
int width() {
  return gWidth;
}
int height() {
  return gHeight;
}
void setSize(int width, int height) {
  gWidth = width;
  gHeight = height;
}

}  // namespace engine::Screen
