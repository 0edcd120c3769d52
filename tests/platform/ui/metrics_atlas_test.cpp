// The headless atlas measures text exactly as the window's fully built atlas does.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cfloat>
#include <cstring>
#include <filesystem>

#include "platform/render/ui_font.h"
#include "platform/ui/metrics_atlas.h"

namespace {

// Both atlases must get the same faces in the same order, because the test compares them by index.
// Sizes 20 and 40 are oversampled twice horizontally, 80 and 128 once.
void addFaces(ImFontAtlas& atlas) {
  for (float size : {20.f, 40.f, 80.f, 128.f}) {
    ImFontConfig config;
    config.OversampleH = size > 60.f ? 1 : 2;
    config.OversampleV = 1;
    atlas.AddFontFromFileTTF(render::kUiFontFile, size, &config);
  }
}

TEST(MetricsAtlas, TextMeasuresAndWrapsAsInTheFullyBuiltAtlas) {
  if (!std::filesystem::exists(render::kUiFontFile)) GTEST_SKIP() << "no DejaVu Sans";
  ImFontAtlas built, measured;
  addFaces(built);
  addFaces(measured);
  ASSERT_TRUE(built.Build());
  // Must also leave the atlas marked as built, which the next check asks for.
  ASSERT_TRUE(ui::buildMetricsOnly(measured));
  ASSERT_TRUE(measured.IsBuilt());
  ASSERT_EQ(built.Fonts.Size, measured.Fonts.Size);
  const char* texts[] = {"Level 12", "Bus shop: 1,250 coins", "Ünïcödé àé ß ©", "W", ""};
  for (int f = 0; f < built.Fonts.Size; ++f) {
    ImFont& a = *built.Fonts[f];
    ImFont& b = *measured.Fonts[f];
    SCOPED_TRACE(a.FontSize);
    EXPECT_EQ(a.Ascent, b.Ascent);
    EXPECT_EQ(a.Descent, b.Descent);
    EXPECT_EQ(a.Glyphs.Size, b.Glyphs.Size);
    // 12 and 33 match no baked size, so scaled measuring is compared as well as the face's own
    // size. Equality is exact, since a tiny difference in width could move a line break.
    for (const char* t : texts)
      for (float size : {12.f, 33.f, a.FontSize}) {
        SCOPED_TRACE(t);
        const ImVec2 sa = a.CalcTextSizeA(size, FLT_MAX, 0.f, t);
        const ImVec2 sb = b.CalcTextSizeA(size, FLT_MAX, 0.f, t);
        EXPECT_EQ(sa.x, sb.x);
        EXPECT_EQ(sa.y, sb.y);
        const char* longText = "The quick brown fox jumps over the lazy bus driver";
        const char* end = longText + std::strlen(longText);
        // Both calls return a pointer into the same longText, so equal pointers mean the same
        // break at 150 pixels.
        EXPECT_EQ(a.CalcWordWrapPositionA(size / a.FontSize, longText, end, 150.f),
                  b.CalcWordWrapPositionA(size / b.FontSize, longText, end, 150.f));
      }
  }
  // A face that is not a font leaves the atlas unbuilt rather than half made.
  ImFontAtlas bad;
  static unsigned char junk[64] = {};
  ImFontConfig config;
  // The bytes are a static array; left at its default of true, the atlas would try to free them.
  config.FontDataOwnedByAtlas = false;
  bad.AddFontFromMemoryTTF(junk, sizeof junk, 20.f, &config);
  EXPECT_FALSE(ui::buildMetricsOnly(bad));
}

}  // namespace
