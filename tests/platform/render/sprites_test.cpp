// 3D text is laid out line by line in the plane it is given: each line centred (or aligned) on
// the origin and the block centred on it vertically.
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/sprites.h"
#include "platform/render/ui_font.h"
#include "platform/ui/metrics_atlas.h"

namespace {

struct Extent {
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  int quads = 0;
};

Extent layOut(const ImFont& font, const std::string& text, int alignment) {
  std::vector<render::SpriteVertex> out;
  render::addText(out, font, text, glm::vec3(0.f), glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), 1.f,
                  alignment, glm::vec4(1.f));
  Extent e;
  for (const auto& v : out) {
    e.minX = std::min(e.minX, v.position.x);
    e.maxX = std::max(e.maxX, v.position.x);
    e.minY = std::min(e.minY, v.position.y);
    e.maxY = std::max(e.maxY, v.position.y);
  }
  e.quads = static_cast<int>(out.size() / 6);
  return e;
}

TEST(Text3D, LinesStackAroundTheOriginAndAlignOnIt) {
  if (!std::filesystem::exists(render::kUiFontFile)) GTEST_SKIP() << "no DejaVu Sans";
  ImFontAtlas atlas;
  const ImFont* font = atlas.AddFontFromFileTTF(render::kUiFontFile, 128.f);
  ASSERT_TRUE(ui::buildMetricsOnly(atlas));

  const Extent one = layOut(*font, "HUT", 1);
  EXPECT_EQ(one.quads, 3);
  EXPECT_NEAR(one.minX, -one.maxX, 0.15f);  // centred on the advance, so within the bearings
  EXPECT_GT(one.maxY, 0.f);
  EXPECT_LT(one.minY, 0.5f);

  // Two lines: one above the other, the block centred; an empty line still takes its height.
  const Extent two = layOut(*font, "HUT\nHUT", 1);
  EXPECT_EQ(two.quads, 6);
  EXPECT_NEAR(two.maxY - two.minY, (one.maxY - one.minY) + 1.f, 0.05f);
  const Extent gap = layOut(*font, "HUT\n\nHUT", 1);
  EXPECT_EQ(gap.quads, 6);
  EXPECT_NEAR(gap.maxY - gap.minY, (one.maxY - one.minY) + 2.f, 0.05f);
  EXPECT_NEAR(gap.maxY, -gap.minY + (one.maxY + one.minY), 0.1f);

  const Extent left = layOut(*font, "HUT", 0), right = layOut(*font, "HUT", 2);
  EXPECT_GE(left.minX, -0.01f);
  EXPECT_LE(right.maxX, 0.01f);
  EXPECT_EQ(layOut(*font, "", 1).quads, 0);
}

}  // namespace
