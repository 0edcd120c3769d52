/*
 * Reshapes triangles already sitting in an ImGui draw list, working only on what was appended
 * after a mark taken beforehand. To cut, the fill becomes one or two convex regions, each triangle
 * is clipped against each region's half planes, and the clipped result replaces the original
 * vertices and indices. To map, vertices move in place and the indices stay as they are. Cut
 * before mapping, because the cut tests against an upright rectangle.
 */
#include "platform/ui/draw_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace ui::detail {
namespace {

// The normal need not have unit length: clipping uses only the sign of at() and the ratio of two
// distances.
struct HalfPlane {
  ImVec2 n;
  float c;  // keeps points with n·p + c >= 0
  float at(const ImVec2& p) const { return n.x * p.x + n.y * p.y + c; }
};

// The intersection of the first `count` planes, so a region is convex by construction.
struct Region {
  std::array<HalfPlane, 2> planes;
  int count = 0;
};

// At most two regions: a fill is cut every frame, so the list lives on the stack.
struct Regions {
  std::array<Region, 2> items;
  std::size_t count = 0;
  const Region* begin() const { return items.data(); }
  const Region* end() const { return items.data() + count; }
  bool empty() const { return count == 0; }
};

// The half plane whose edge passes through `point`, keeping the side that `n` points towards.
HalfPlane through(ImVec2 point, ImVec2 n) {
  return {n, -(n.x * point.x + n.y * point.y)};
}

// Blends each 8-bit channel separately. With t in 0..1 the result stays within 0..255 and cannot
// carry into the next channel: 200 to 100 at t 0.25 gives 175.
ImU32 lerpColor(ImU32 a, ImU32 b, float t) {
  ImU32 out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const float ca = float((a >> shift) & 0xFF), cb = float((b >> shift) & 0xFF);
    out |= ImU32(std::lround(ca + (cb - ca) * t)) << shift;
  }
  return out;
}

// Texture coordinates are blended along with positions, so a cut glyph or picture is cropped
// instead of squeezed.
ImDrawVert lerpVert(const ImDrawVert& a, const ImDrawVert& b, float t) {
  ImDrawVert v;
  v.pos = ImVec2(a.pos.x + (b.pos.x - a.pos.x) * t, a.pos.y + (b.pos.y - a.pos.y) * t);
  v.uv = ImVec2(a.uv.x + (b.uv.x - a.uv.x) * t, a.uv.y + (b.uv.y - a.uv.y) * t);
  v.col = lerpColor(a.col, b.col, t);
  return v;
}

// One Sutherland-Hodgman pass.
void clipPolygon(const std::vector<ImDrawVert>& in, const HalfPlane& h,
                 std::vector<ImDrawVert>& out) {
  // `in` and `out` must be different vectors, since the output is emptied before the input is
  // read.
  out.clear();
  const std::size_t n = in.size();
  for (std::size_t i = 0; i < n; ++i) {
    const ImDrawVert& a = in[i];
    const ImDrawVert& b = in[(i + 1) % n];
    const float da = h.at(a.pos), db = h.at(b.pos);
    if (da >= 0.f) out.push_back(a);
    // The edge crosses the line, so the two distances cannot be equal and the division is defined.
    // Distances 3 and -1 put the new vertex at t = 0.75.
    if ((da >= 0.f) != (db >= 0.f)) out.push_back(lerpVert(a, b, da / (da - db)));
  }
}

Regions fillRegions(int method, float amount, ImVec2 min, ImVec2 max) {
  const float w = max.x - min.x, h = max.y - min.y;
  switch (method) {
    case 1:
      return {{Region{{HalfPlane{ImVec2(-1.f, 0.f), min.x + w * amount}}, 1}}, 1};
    case 2:
      // The bottom has the larger y here: a rectangle from y 0 to 80 at amount 0.25 keeps y >= 60.
      return {{Region{{HalfPlane{ImVec2(0.f, 1.f), -(max.y - h * amount)}}, 1}}, 1};
    case 3: {
      // List coordinates grow downwards, so the ray at angle a clockwise from the top is
      // (sin a, -cos a). "Clockwise of a ray d" is the side with d.x v.y - d.y v.x >= 0.
      const ImVec2 c((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
      const float a = 2.f * std::numbers::pi_v<float> * amount;
      const ImVec2 d(std::sin(a), -std::cos(a));
      const HalfPlane beforeEnd = through(c, ImVec2(d.y, -d.x));
      const HalfPlane rightHalf = through(c, ImVec2(1.f, 0.f));
      // Up to half a turn, two half planes describe the wedge. At 0.25 the ray points right,
      // `beforeEnd` keeps what is above the centre, and the top right quarter remains.
      if (amount <= 0.5f) return {{Region{{rightHalf, beforeEnd}, 2}}, 1};
      const HalfPlane leftHalf = through(c, ImVec2(-1.f, 0.f));
      // A wedge of more than half a turn is not convex, so it is split into the whole right half
      // and the rest of the left.
      return {{Region{{rightHalf}, 1}, Region{{leftHalf, beforeEnd}, 2}}, 2};
    }
    default:
      return {};
  }
}

}  // namespace

// Counts are stored, not pointers, because the buffers may be reallocated as they grow.
DrawMark mark(const ImDrawList& list) {
  return {list.VtxBuffer.Size, list.IdxBuffer.Size, list.CmdBuffer.Size};
}

ImU32 toColor(glm::vec4 c) {
  // Unclamped, a channel of 1.2 would become 306 and spill into its neighbour's bits.
  c = glm::clamp(c, glm::vec4(0.f), glm::vec4(1.f));
  return IM_COL32(int(c.r * 255.f + 0.5f), int(c.g * 255.f + 0.5f), int(c.b * 255.f + 0.5f),
                  int(c.a * 255.f + 0.5f));
}

void cutToFill(ImDrawList& list, const DrawMark& from, int method, float amount, ImVec2 min,
               ImVec2 max) {
  if (amount >= 1.f) return;
  const Regions regions = fillRegions(method, std::max(amount, 0.f), min, max);
  if (regions.empty()) return;
  // The element's indices must all sit in the last command for them to be taken back.
  if (list.CmdBuffer.Size != from.cmds) return;
  const int vtxCount = list.VtxBuffer.Size - from.vtx;
  const int idxCount = list.IdxBuffer.Size - from.idx;
  if (idxCount <= 0) return;
  const int firstIndexValue = int(list._VtxCurrentIdx) - vtxCount;  // index value of from.vtx
  static thread_local std::vector<ImDrawVert> oldVerts, outVerts, poly, scratch;
  static thread_local std::vector<ImDrawIdx> oldIdx, outIdx;
  // Clipping reads from copies, and the list stays untouched until the result is known to fit, so
  // the early returns below leave the shape whole.
  oldVerts.assign(list.VtxBuffer.Data + from.vtx, list.VtxBuffer.Data + list.VtxBuffer.Size);
  oldIdx.assign(list.IdxBuffer.Data + from.idx, list.IdxBuffer.Data + list.IdxBuffer.Size);
  outVerts.clear();
  outIdx.clear();
  for (int i = 0; i + 2 < idxCount; i += 3) {
    for (const Region& r : regions) {
      poly.clear();
      for (int k = 0; k < 3; ++k) {
        const int at = int(oldIdx[std::size_t(i + k)]) - firstIndexValue;
        if (at < 0 || at >= vtxCount) return;  // not this element's vertex: left uncut
        poly.push_back(oldVerts[std::size_t(at)]);
      }
      for (int p = 0; p < r.count && poly.size() >= 3; ++p) {
        clipPolygon(poly, r.planes[std::size_t(p)], scratch);
        std::swap(poly, scratch);
      }
      if (poly.size() < 3) continue;
      const auto base = ImDrawIdx(outVerts.size());
      outVerts.insert(outVerts.end(), poly.begin(), poly.end());
      // Fans the polygon out from its first vertex: four corners give triangles 0 1 2 and 0 2 3.
      for (std::size_t k = 1; k + 1 < poly.size(); ++k) {
        outIdx.push_back(base);
        outIdx.push_back(ImDrawIdx(base + k));
        outIdx.push_back(ImDrawIdx(base + k + 1));
      }
    }
  }
  if (outVerts.size() >= 0xFFFF) return;  // more than one command can index: left uncut
  list.PrimUnreserve(idxCount, vtxCount);
  // PrimUnreserve shrinks the buffers but not this counter, which must match the vertices left.
  list._VtxCurrentIdx -= unsigned(vtxCount);
  if (outIdx.empty()) return;
  list.PrimReserve(int(outIdx.size()), int(outVerts.size()));
  // Read after PrimReserve, which may restart the counter for a new vertex offset, and before
  // PrimWriteVtx advances it.
  const auto first = ImDrawIdx(list._VtxCurrentIdx);
  for (const ImDrawVert& v : outVerts) list.PrimWriteVtx(v.pos, v.uv, v.col);
  for (ImDrawIdx i : outIdx) list.PrimWriteIdx(ImDrawIdx(first + i));
}

void mapShapes(ImDrawList& list, const DrawMark& from, const Affine2& toScreen,
               float screenHeight) {
  // The map expects y upwards, so y is flipped before and after it: on a 720 pixel high screen,
  // list y 20 enters as 700.
  for (int i = from.vtx; i < list.VtxBuffer.Size; ++i) {
    ImVec2& p = list.VtxBuffer.Data[i].pos;
    const glm::vec2 s = toScreen.apply(glm::vec2(p.x, screenHeight - p.y));
    p = ImVec2(s.x, screenHeight - s.y);
  }
}

}  // namespace ui::detail
