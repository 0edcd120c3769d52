/*
 * Turns sprites and text into plain triangle lists, appended to the caller's vector. Both public
 * functions end in quad(), which writes six vertices per rectangle, a number the sprite pass
 * divides by to count text quads. Text is laid out in font pixels, scaled to world units and
 * placed along the caller's `right` and `up` vectors.
 */
#include "platform/render/sprites.h"

#include <imgui.h>

#include <algorithm>

namespace render {
namespace {

// Corners run bottom left, bottom right, top right, top left. `uv0` belongs to the top left, as v
// grows downwards.
void quad(std::vector<SpriteVertex>& out, glm::vec3 p00, glm::vec3 p10, glm::vec3 p11,
          glm::vec3 p01, glm::vec2 uv0, glm::vec2 uv1, glm::vec4 c) {
  const SpriteVertex a{p00, {uv0.x, uv1.y}, c}, b{p10, {uv1.x, uv1.y}, c},
      d{p11, {uv1.x, uv0.y}, c}, e{p01, {uv0.x, uv0.y}, c};
  out.insert(out.end(), {a, b, d, a, d, e});
}

// The next code point of UTF-8 text; malformed bytes come out as '?'.
unsigned nextCodePoint(std::string_view s, std::size_t& i) {
  // At least one byte is consumed per call, so the callers' loops end on malformed text too.
  const auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  int extra = b >= 0xf0 ? 3 : b >= 0xe0 ? 2 : b >= 0xc0 ? 1 : -1;
  if (extra < 0 || i + static_cast<std::size_t>(extra) > s.size()) return '?';
  // Keeps the lead byte's payload bits: C3 A9 gives 3, then 3 * 64 + 41 = 233, which is U+00E9.
  unsigned cp = b & (0x3fu >> extra);
  for (int k = 0; k < extra; ++k) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The offending byte is not consumed and starts the next code point: C3 41 reads as '?' then
    // 'A'.
    if ((c & 0xc0) != 0x80) return '?';
    cp = (cp << 6) | (c & 0x3fu);
    ++i;
  }
  return cp;
}

}  // namespace

void addQuad(std::vector<SpriteVertex>& out, glm::vec3 centre, glm::vec3 right, glm::vec3 up,
             float size, glm::vec4 color) {
  const glm::vec3 r = right * (size * 0.5f), u = up * (size * 0.5f);
  quad(out, centre - r - u, centre + r - u, centre + r + u, centre - r + u, {0, 0}, {1, 1}, color);
}

void addText(std::vector<SpriteVertex>& out, const ImFont& font, std::string_view text,
             glm::vec3 origin, glm::vec3 right, glm::vec3 up, float lineHeight, int alignment,
             glm::vec4 color) {
  if (text.empty() || font.FontSize <= 0.f) return;
  const float scale = lineHeight / font.FontSize;
  // Lines are walked in place: texts are laid out every frame, and a list would be allocated.
  const auto lineCount = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  // Three lines of height 0.5 start at 0.75, 0.25 and -0.25 above the origin. A trailing newline
  // counts as one more, empty line.
  const float blockTop = lineHeight * static_cast<float>(lineCount) * 0.5f;
  std::size_t start = 0;
  for (std::size_t l = 0; l < lineCount; ++l) {
    const std::size_t nl = text.find('\n', start);
    const std::string_view line =
        text.substr(start, nl == std::string_view::npos ? nl : nl - start);
    start = nl == std::string_view::npos ? text.size() : nl + 1;
    // Measured first, because centre and right alignment need the full width before the first
    // glyph is placed.
    float width = 0.f;
    for (std::size_t i = 0; i < line.size();) {
      const ImFontGlyph* g = font.FindGlyph(static_cast<ImWchar>(nextCodePoint(line, i)));
      if (g) width += g->AdvanceX * scale;
    }
    float pen = alignment == 0 ? 0.f : alignment == 2 ? -width : -width * 0.5f;
    const float top = blockTop - lineHeight * static_cast<float>(l);
    for (std::size_t i = 0; i < line.size();) {
      const ImFontGlyph* g = font.FindGlyph(static_cast<ImWchar>(nextCodePoint(line, i)));
      if (!g) continue;
      if (g->Visible) {
        auto at = [&](float x, float y) {
          // Glyph y grows downwards from the line's top, hence the minus.
          return origin + right * (pen + x * scale) + up * (top - y * scale);
        };
        quad(out, at(g->X0, g->Y1), at(g->X1, g->Y1), at(g->X1, g->Y0), at(g->X0, g->Y0),
             {g->U0, g->V0}, {g->U1, g->V1}, color);
      }
      // Invisible glyphs such as spaces advance too, matching the measured width.
      pen += g->AdvanceX * scale;
    }
  }
}

}  // namespace render
