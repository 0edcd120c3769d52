/*
 * Splits text into lines and puts them on an ImGui draw list. Drawing first has the breaker fill a
 * list of measured lines, then places each by its width. Those lines point into the caller's text
 * and copy none of it.
 */
#include "platform/ui/text_draw.h"

#include <cfloat>

#include "platform/render/ui_font.h"

namespace ui::detail {
namespace {

bool blank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// Needs s < end: it steps once before looking at the bound.
const char* nextChar(const char* s, const char* end) {
  ++s;
  while (s < end && (static_cast<unsigned char>(*s) & 0xC0) == 0x80) ++s;  // UTF-8 continuation
  return s;
}

}  // namespace

std::vector<TextLine> breakLines(ImFont& font, float size, std::string_view text, float wrapWidth) {
  std::vector<TextLine> lines;
  breakLines(font, size, text, wrapWidth, lines);
  return lines;
}

void breakLines(ImFont& font, float size, std::string_view text, float wrapWidth,
                std::vector<TextLine>& lines) {
  lines.clear();
  const float scale = size / font.FontSize;
  const char* s = text.data();
  const char* end = s + text.size();
  // Trailing blanks go before measuring, so they don't shift centred or right-aligned lines.
  auto push = [&](const char* b, const char* e) {
    while (e > b && blank(e[-1])) --e;
    lines.push_back({b, e, font.CalcTextSizeA(size, FLT_MAX, 0.f, b, e).x});
  };
  // A final '\n' still yields an empty last line: "a\n" gives two.
  while (true) {
    const char* paraEnd = s;
    while (paraEnd < end && *paraEnd != '\n') ++paraEnd;
    // An empty paragraph is pushed here, as the wrapping loop would add no line for it.
    if (wrapWidth <= 0.f || s == paraEnd) {
      push(s, paraEnd);
    } else {
      const char* at = s;
      while (at < paraEnd) {
        const char* brk = font.CalcWordWrapPositionA(scale, at, paraEnd, wrapWidth);
        if (brk <= at) brk = nextChar(at, paraEnd);  // a word wider than the box: one char a line
        push(at, brk);
        at = brk;
        while (at < paraEnd && blank(*at)) ++at;
      }
    }
    if (paraEnd >= end) break;
    s = paraEnd + 1;
  }
}

void drawTextIn(ImDrawList& list, ImFont& font, float size, std::string_view text, ImVec2 min,
                ImVec2 max, int alignment, ImU32 color) {
  if (text.empty() || size <= 0.f) return;
  const float boxW = max.x - min.x;
  static std::vector<TextLine> lines;  // kept: every text of every frame comes through here
  breakLines(font, size, text, boxW, lines);
  // Three lines of size 20 in a box 100 high start 20 below its top; a block too tall spills
  // equally above and below.
  float y = min.y + ((max.y - min.y) - size * float(lines.size())) * 0.5f;
  for (const TextLine& line : lines) {
    float x = min.x + (boxW - line.width) * 0.5f;
    if (alignment == 0)
      x = min.x;
    else if (alignment == 2)
      x = max.x - line.width;
    if (line.end > line.begin) list.AddText(&font, size, ImVec2(x, y), color, line.begin, line.end);
    y += size;
  }
}

ImFont* fontFor(ImFont* given, float size) {
  return given ? given : render::uiFont(size);
}

}  // namespace ui::detail
