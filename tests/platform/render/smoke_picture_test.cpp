// The picture check of scripts/smoke.sh: COACHLINE_SMOKE_PICTURE names a screenshot that must not
// be blank, COACHLINE_SMOKE_OTHERS (':'-separated) the earlier ones it must not look like, and
// COACHLINE_SMOKE_LIKE one of the same scene that it must. A picture may also be Xvfb's screen
// file (an X window dump), which shows what the window presented.
// Skipped in ordinary test runs.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Image {
  int width = 0, height = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> rgb{nullptr, stbi_image_free};
};

// An X window dump as Xvfb keeps its screen: a header of big-endian 32-bit fields, a colour
// table, then rows of 32-bit pixels, blue first.
Image loadWindowDump(const std::string& path) {
  Image img;
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), {});
  auto field = [&](std::size_t i) {
    const unsigned char* p = &d[i * 4];
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
  };
  if (d.size() < 100 || field(11) != 32 || field(7) != 0) return img;  // 32 bits a pixel, LSB first
  const std::size_t w = field(4), h = field(5), row = field(12);
  const std::size_t start = field(0) + std::size_t(field(19)) * 12;
  if (w == 0 || h == 0 || w > 16384 || h > 16384 || row < w * 4 || start + row * h > d.size())
    return img;
  auto* rgb = static_cast<unsigned char*>(std::malloc(w * h * 3));
  for (std::size_t y = 0; y < h; ++y)
    for (std::size_t x = 0; x < w; ++x) {
      const unsigned char* px = &d[start + y * row + x * 4];
      unsigned char* out = rgb + (y * w + x) * 3;
      out[0] = px[2], out[1] = px[1], out[2] = px[0];
    }
  img.width = int(w), img.height = int(h);
  img.rgb = decltype(img.rgb)(rgb, std::free);
  return img;
}

Image load(const std::string& path) {
  if (path.size() > 4 && path.compare(path.size() - 4, 4, ".xwd") == 0) return loadWindowDump(path);
  Image img;
  int n = 0;
  img.rgb.reset(stbi_load(path.c_str(), &img.width, &img.height, &n, 3));
  return img;
}

// Mean difference per channel, 0..255; pictures of another size are as different as can be.
double difference(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height) return 255.0;
  const std::size_t n = static_cast<std::size_t>(a.width) * a.height * 3;
  double sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum += std::abs(int(a.rgb.get()[i]) - int(b.rgb.get()[i]));
  return sum / static_cast<double>(n);
}

TEST(RenderSmokePicture, IsNotBlankAndNotLikeTheOthers) {
  const char* picture = std::getenv("COACHLINE_SMOKE_PICTURE");
  if (!picture) GTEST_SKIP() << "run by scripts/smoke.sh";
  const Image img = load(picture);
  ASSERT_TRUE(img.rgb) << picture << ": not a readable picture";
  const unsigned char* p = img.rgb.get();
  const std::size_t n = static_cast<std::size_t>(img.width) * img.height;
  std::size_t same = 0;
  for (std::size_t i = 0; i < n; ++i)
    same += p[i * 3] == p[0] && p[i * 3 + 1] == p[1] && p[i * 3 + 2] == p[2];
  EXPECT_LT(same, n) << picture << ": blank (all one colour)";

  const char* list = std::getenv("COACHLINE_SMOKE_OTHERS");
  std::stringstream others(list ? list : "");
  for (std::string other; std::getline(others, other, ':');) {
    if (other.empty()) continue;
    const Image o = load(other);
    ASSERT_TRUE(o.rgb) << other << ": not a readable picture";
    // Below one level in 255 on average is the same scene give or take a blinking caret.
    EXPECT_GT(difference(img, o), 1.0) << picture << " looks the same as " << other;
  }
  // The same level a few seconds on differs by about 5 levels; an empty X screen by over 100.
  if (const char* like = std::getenv("COACHLINE_SMOKE_LIKE"); like && *like) {
    const Image o = load(like);
    ASSERT_TRUE(o.rgb) << like << ": not a readable picture";
    EXPECT_LT(difference(img, o), 40.0) << picture << " does not look like " << like;
  }
}

}  // namespace
