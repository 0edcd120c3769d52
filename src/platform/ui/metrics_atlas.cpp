/*
 * Builds an ImGui font atlas that can measure text but holds no glyph pictures. buildMetricsOnly
 * lends the atlas a custom builder, and ImGui calls back into build, which sets up each face, adds
 * its glyph boxes and advances, then packs and fills a small texture for ImGui's own rectangles.
 * The order matters: face metrics come before glyphs, and packing before the texture size is
 * known.
 */
#include "platform/ui/metrics_atlas.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <cstring>
#include <vector>

namespace ui {
namespace {

constexpr int kTexWidth = 256;
constexpr int kTexMaxHeight = 1024;

// The face's scale and metrics as ImGui's stb_truetype build derives them.
bool setUpFace(ImFontAtlas& atlas, ImFontConfig& cfg, stbtt_fontinfo& info, float* scale) {
  const auto* data = static_cast<const unsigned char*>(cfg.FontData);
  const int offset = stbtt_GetFontOffsetForIndex(data, cfg.FontNo);
  // A negative offset means no such face in the data; failing here makes the whole build fail
  // before any pixels are allocated.
  if (offset < 0 || !stbtt_InitFont(&info, data, offset)) return false;
  *scale = cfg.SizePixels > 0.f ? stbtt_ScaleForPixelHeight(&info, cfg.SizePixels)
                                : stbtt_ScaleForMappingEmToPixels(&info, -cfg.SizePixels);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  // Ascent is pushed a pixel outwards before rounding, so 14.3 becomes 15 and line heights leave
  // room for the whole glyph.
  const float a = ImFloor(float(ascent) * *scale + (ascent > 0 ? 1.f : -1.f));
  const float d = ImFloor(float(descent) * *scale + (descent > 0 ? 1.f : -1.f));
  ImFontAtlasBuildSetupFont(&atlas, cfg.DstFont, &cfg, a, d);
  return true;
}

void addGlyphs(ImFontAtlas& atlas, ImFontConfig& cfg, const stbtt_fontinfo& info, float scale) {
  ImFont& dst = *cfg.DstFont;
  // Glyph boxes are relative to the baseline, so the rounded ascent, set by setUpFace, moves them
  // down from the top of the line.
  const float offX = cfg.GlyphOffset.x, offY = cfg.GlyphOffset.y + IM_ROUND(dst.Ascent);
  const float oh = float(cfg.OversampleH), ov = float(cfg.OversampleV);
  std::vector<bool> seen(IM_UNICODE_CODEPOINT_MAX + 1);
  const ImWchar* ranges = cfg.GlyphRanges ? cfg.GlyphRanges : atlas.GetGlyphRangesDefault();
  for (const ImWchar* r = ranges; r[0] && r[1]; r += 2)
    for (unsigned c = r[0]; c <= r[1] && c <= IM_UNICODE_CODEPOINT_MAX; ++c) {
      // Ranges may overlap; without this a codepoint listed twice would be added twice.
      if (seen[c]) continue;
      seen[c] = true;
      const int g = stbtt_FindGlyphIndex(&info, int(c));
      // Index 0 means the face lacks the character; skipping it leaves ImGui to use its fallback
      // glyph.
      if (g == 0) continue;
      int advance = 0, lsb = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      stbtt_GetGlyphHMetrics(&info, g, &advance, &lsb);
      // The box is measured at the oversampled scale and divided back below: with OversampleH 2,
      // an x0 of 3 becomes 1.5 pixels.
      stbtt_GetGlyphBitmapBoxSubpixel(&info, g, scale * oh, scale * ov, 0.f, 0.f, &x0, &y0, &x1,
                                      &y1);
      dst.AddGlyph(&cfg, ImWchar(c), float(x0) / oh + offX, float(y0) / ov + offY,
                   float(x1) / oh + offX, float(y1) / ov + offY, 0.f, 0.f, 0.f, 0.f,
                   float(advance) * scale);
    }
}

bool build(ImFontAtlas* atlas) {
  ImFontAtlasBuildInit(atlas);
  atlas->TexID = nullptr;
  atlas->TexGlyphPadding = 1;
  atlas->ClearTexData();
  for (ImFontConfig& cfg : atlas->ConfigData) {
    stbtt_fontinfo info{};
    float scale = 1.f;
    if (!cfg.DstFont || !setUpFace(*atlas, cfg, info, &scale)) return false;
    addGlyphs(*atlas, cfg, info, scale);
  }
  // Only ImGui's own rectangles (mouse cursors, lines, the white pixel) take room in the texture.
  atlas->TexWidth = kTexWidth;
  stbrp_context pack{};
  // One node per pixel of width is what stb_rect_pack needs to never run out of nodes.
  std::vector<stbrp_node> nodes(kTexWidth);
  stbrp_init_target(&pack, kTexWidth, kTexMaxHeight, nodes.data(), int(nodes.size()));
  ImFontAtlasBuildPackCustomRects(atlas, &pack);
  int height = 1;
  for (const ImFontAtlasCustomRect& r : atlas->CustomRects)
    if (r.IsPacked()) height = ImMax(height, int(r.Y) + int(r.Height) + 1);
  atlas->TexHeight = int(ImUpperPowerOfTwo(height));
  atlas->TexUvScale = ImVec2(1.f / float(atlas->TexWidth), 1.f / float(atlas->TexHeight));
  const std::size_t bytes = std::size_t(atlas->TexWidth) * std::size_t(atlas->TexHeight);
  // The atlas owns this buffer and frees it with ImGui's allocator, so it must come from IM_ALLOC.
  atlas->TexPixelsAlpha8 = static_cast<unsigned char*>(IM_ALLOC(bytes));
  std::memset(atlas->TexPixelsAlpha8, 0, bytes);
  // Draws ImGui's own rectangles into the pixels and builds the glyph lookup tables, so it needs
  // both the buffer and the glyphs in place.
  ImFontAtlasBuildFinish(atlas);
  return true;
}

const ImFontBuilderIO kMetricsBuilder{build};

}  // namespace

bool buildMetricsOnly(ImFontAtlas& atlas) {
  const ImFontBuilderIO* before = atlas.FontBuilderIO;
  atlas.FontBuilderIO = &kMetricsBuilder;
  const bool ok = atlas.Build();
  // Put back on failure too, so a later build of this atlas uses the builder it had.
  atlas.FontBuilderIO = before;
  return ok;
}

}  // namespace ui
