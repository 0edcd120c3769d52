// The picture check of scripts/smoke.sh: COACHLINE_SMOKE_PICTURE names a screenshot that must not
// be blank, COACHLINE_SMOKE_OTHERS (':'-separated) the earlier ones it must not look like.
// Skipped in ordinary test runs.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Image {
  int width = 0, height = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> rgb{nullptr, stbi_image_free};
};

Image load(const std::string& path) {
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
}

}  // namespace
