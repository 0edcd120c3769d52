/*
 * Checks the pictures that makeTexture generates by name. Two helpers read single pixels and
 * measure what share of them match a colour rule, so the tests judge size, opacity, seamless
 * tiling and rough colour balance instead of exact bytes. Names that are not known must give an
 * empty image.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/render/textures.h"

using render::makeTexture;
using render::TextureImage;

namespace {

// Points at the four RGBA bytes of a pixel, stored row by row: in a 256-wide image, (3, 2) starts
// at byte (2 * 256 + 3) * 4 = 2060. Coordinates are not checked.
const std::uint8_t* px(const TextureImage& t, int x, int y) {
  return &t.rgba[(static_cast<std::size_t>(y) * t.width + x) * 4];
}

// Share of pixels for which `pick(r, g, b)` holds.
template <class F>
double share(const TextureImage& t, F pick) {
  int n = 0;
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      const auto* p = px(t, x, y);
      n += pick(p[0], p[1], p[2]) ? 1 : 0;
    }
  // An empty image would divide zero by zero, so this is for names that are known to give pixels.
  return static_cast<double>(n) / (t.width * t.height);
}

TEST(RenderTextures, EveryNameGivesAnOpaqueSquareThatTiles) {
  for (const char* name : {"asphalt", "arrows", "stripes", "checker", "kerb", "grass"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(render::isTextureName(name));
    const TextureImage t = makeTexture(name);
    ASSERT_EQ(t.width, 256);
    ASSERT_EQ(t.height, 256);
    ASSERT_EQ(t.rgba.size(), 256u * 256u * 4u);
    // Across each seam the step is no bigger than the biggest step between columns (rows)
    // inside: the pattern runs on from one copy into the next.
    auto columnStep = [&](int a, int b) {
      // Adds up the colour differences along the whole column, leaving alpha out.
      long d = 0;
      for (int y = 0; y < t.height; ++y)
        for (int c = 0; c < 3; ++c) d += std::abs(px(t, a, y)[c] - px(t, b, y)[c]);
      return d;
    };
    auto rowStep = [&](int a, int b) {
      long d = 0;
      for (int x = 0; x < t.width; ++x)
        for (int c = 0; c < 3; ++c) d += std::abs(px(t, x, a)[c] - px(t, x, b)[c]);
      return d;
    };
    long maxColumn = 0, maxRow = 0;
    for (int i = 0; i + 1 < 256; ++i) {
      maxColumn = std::max(maxColumn, columnStep(i, i + 1));
      maxRow = std::max(maxRow, rowStep(i, i + 1));
    }
    // Allows the seam a tenth more than the largest inner step. If no neighbouring columns differ
    // at all, the limit is 0 and the seam must match exactly.
    EXPECT_LE(columnStep(255, 0), maxColumn * 11 / 10);
    EXPECT_LE(rowStep(255, 0), maxRow * 11 / 10);
    // Alpha is every fourth byte, starting at index 3.
    for (std::size_t i = 3; i < t.rgba.size(); i += 4) ASSERT_EQ(t.rgba[i], 255);
  }
}

TEST(RenderTextures, AsphaltIsDarkWithWhiteLaneMarks) {
  const TextureImage t = makeTexture("asphalt");
  // A sum below 270 means an average below 90 per channel.
  const double dark = share(t, [](int r, int g, int b) { return r + g + b < 3 * 90; });
  const double white = share(t, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; });
  EXPECT_GT(dark, 0.85);
  EXPECT_GT(white, 0.03);
  // The upper bound matters as well: lane marks must be present without taking over the road.
  EXPECT_LT(white, 0.15);
}

TEST(RenderTextures, ColouredPatternsHoldTheirColours) {
  const TextureImage stripes = makeTexture("stripes");
  // Asking for over 40 percent of each of two colours makes them share the surface about evenly
  // and leaves under 20 percent for blended edges.
  EXPECT_GT(share(stripes, [](int r, int g, int b) { return r > 200 && g > 150 && b < 60; }), 0.4);
  EXPECT_GT(share(stripes, [](int r, int g, int b) { return r + g + b < 60; }), 0.4);
  const TextureImage kerb = makeTexture("kerb");
  EXPECT_GT(share(kerb, [](int r, int g, int b) { return r > 180 && g < 60 && b < 60; }), 0.4);
  EXPECT_GT(share(kerb, [](int r, int g, int b) { return r > 220 && g > 220 && b > 220; }), 0.4);
  const TextureImage grass = makeTexture("grass");
  EXPECT_GT(share(grass, [](int r, int g, int b) { return g > r && g > b; }), 0.99);
}

TEST(RenderTextures, UnknownNamesGiveNothing) {
  EXPECT_FALSE(render::isTextureName("Asphalt"));
  // An unknown name yields width 0 and no bytes instead of a substitute pattern, so a caller can
  // detect it.
  EXPECT_EQ(makeTexture("nope").width, 0);
  EXPECT_TRUE(makeTexture("").rgba.empty());
}

}  // namespace
