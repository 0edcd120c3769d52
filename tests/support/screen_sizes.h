#pragma once
// Window sizes a layout is tried on, named "1280x720" in test names and messages.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace testing_support {

struct ScreenSize {
  int width, height;
};

inline std::string SizeName(const ScreenSize& s) {
  return std::to_string(s.width) + "x" + std::to_string(s.height);
}

inline void PrintTo(const ScreenSize& s, std::ostream* os) {
  *os << SizeName(s);
}

// A desktop window, an old tablet and a wide phone, all landscape.
inline const ScreenSize kLandscapeScreens[] = {{1280, 720}, {1024, 768}, {2400, 1080}};

inline std::string ScreenSizeTestName(const ::testing::TestParamInfo<ScreenSize>& info) {
  return SizeName(info.param);
}

}  // namespace testing_support
