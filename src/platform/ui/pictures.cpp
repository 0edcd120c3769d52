/*
 * Draws small named icons as ImGui primitives, so no texture is needed. A lookup in a constant
 * table of names and draw functions picks the routine, which receives the target rectangle and one
 * colour. Most routines first fit a centred square into the rectangle and place their shapes in
 * fractions of it, so an icon keeps its proportions in a rectangle of any shape; the pedal and the
 * needle stretch with the rectangle instead. Second tones are derived from the given colour, and
 * later shapes cover earlier ones, so the order of the calls matters.
 */
#include "platform/ui/pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace ui::detail {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct Box {
  ImVec2 c;  // centre of the square the picture fits in
  float s;   // its side
  // Maps fractions of the square to list coordinates, with (0, 0) the top left and v growing
  // downwards: for a side of 100 centred on (50, 50), at(0.2, 0.9) is (20, 90).
  ImVec2 at(float u, float v) const { return ImVec2(c.x + (u - 0.5f) * s, c.y + (v - 0.5f) * s); }
};

// The shorter side decides: a 200 by 100 rectangle gives a square of side 100 in its middle.
Box squareIn(ImVec2 min, ImVec2 max) {
  return {ImVec2((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f),
          std::min(max.x - min.x, max.y - min.y)};
}

ImU32 shade(ImU32 color, float k) {  // k < 1 darker, > 1 towards white
  ImVec4 c = ImGui::ColorConvertU32ToFloat4(color);
  // A channel of 0.5 becomes 0.3 for k 0.6 and 0.8 for k 1.6. Up to k 2 the result stays within 1;
  // alpha is left as it was.
  auto ch = [k](float v) { return k <= 1.f ? v * k : v + (1.f - v) * (k - 1.f); };
  return ImGui::ColorConvertFloat4ToU32(ImVec4(ch(c.x), ch(c.y), ch(c.z), c.w));
}

void circle(ImDrawList& l, ImVec2 min, ImVec2 max, ImU32 col) {
  const Box b = squareIn(min, max);
  l.AddCircleFilled(b.c, b.s * 0.5f, col, 48);
}

void wheel(ImDrawList& l, ImVec2 min, ImVec2 max, ImU32 col) {
  const Box b = squareIn(min, max);
  const float r = b.s * 0.5f;
  // The stroke is centred on its radius, so the rim covers 0.74 to 0.98 of r and stays inside the
  // square.
  l.AddCircle(b.c, r * 0.86f, col, 64, r * 0.24f);
  // Left, right and down, as y grows downwards here. The spokes end at 0.8 of r, inside the rim,
  // so no gap shows.
  const std::array<ImVec2, 3> spokes{ImVec2(-1.f, 0.f), ImVec2(1.f, 0.f), ImVec2(0.f, 1.f)};
  for (ImVec2 d : spokes)
    l.AddLine(b.c, ImVec2(b.c.x + d.x * r * 0.8f, b.c.y + d.y * r * 0.8f), col, r * 0.17f);
  l.AddCircleFilled(b.c, r * 0.26f, col, 32);
  l.AddCircleFilled(b.c, r * 0.1f, shade(col, 0.6f), 24);
}

void arrow(ImDrawList& l, ImVec2 min, ImVec2 max, ImU32 col, bool right) {
  const Box b = squareIn(min, max);
  // The left arrow is the right one mirrored about the centre: u 0.22 becomes 0.78.
  auto p = [&](float u, float v) { return b.at(right ? u : 1.f - u, v); };
  l.AddTriangleFilled(p(0.22f, 0.12f), p(0.86f, 0.5f), p(0.22f, 0.88f), col);
}

// Uses the full rectangle, not a square, so a tall pedal stays tall.
void pedal(ImDrawList& l, ImVec2 min, ImVec2 max, ImU32 col) {
  const float w = max.x - min.x, h = max.y - min.y;
  l.AddRectFilled(min, max, col, std::min(w, h) * 0.18f);
  const ImU32 groove = shade(col, 0.6f);
  for (int i = 1; i <= 4; ++i) {
    // The grooves lie at 0.31, 0.5, 0.69 and 0.88 of the height.
    const float y = min.y + h * (0.12f + 0.19f * float(i));
    l.AddLine(ImVec2(min.x + w * 0.2f, y), ImVec2(max.x - w * 0.2f, y), groove, h * 0.035f);
  }
}

void lock(ImDrawList& l, ImVec2 min, ImVec2 max, ImU32 col) {
  const Box b = squareIn(min, max);
  // With y downwards, the angles from pi to two pi trace the upper half circle. Its ends fall at u
  // 0.28 and 0.72, where the two straight legs take over.
  l.PathArcTo(b.at(0.5f, 0.42f), b.s * 0.22f, kPi, 2.f * kPi, 24);
  l.PathStroke(col, 0, b.s * 0.09f);
  l.AddLine(b.at(0.28f, 0.42f), b.at(0.28f, 0.5f), col, b.s * 0.09f);
  l.AddLine(b.at(0.72f, 0.42f), b.at(0.72f, 0.5f), col, b.s * 0.09f);
  // The body starts at 0.48, above the legs' ends at 0.5, so the shackle joins it without a seam.
  l.AddRectFilled(b.at(0.16f, 0.48f), b.at(0.84f, 0.95f), col, b.s * 0.08f);
  const ImU32 hole = shade(col, 0.45f);
  l.AddCircleFilled(b.at(0.5f, 0.66f), b.s * 0.07f, hole, 16);
  l.AddRectFilled(b.at(0.47f, 0.68f), b.at(0.53f, 0.82f), hole);
}

// Tapered from its full width at the bottom to a point at the top, so it turns about a pivot
// at its base.
void needle(ImDrawList& l, ImVec2 min, ImVec2 max, ImU32 col) {
  const float cx = (min.x + max.x) * 0.5f;
  // The round base takes half the width but at most a tenth of the height: 20 by 200 gives a
  // radius of 10. The cap keeps a wide, short needle from becoming mostly hub.
  const float hub = std::min((max.x - min.x) * 0.5f, (max.y - min.y) * 0.1f);
  l.AddTriangleFilled(ImVec2(min.x, max.y - hub), ImVec2(cx, min.y), ImVec2(max.x, max.y - hub),
                      col);
  l.AddCircleFilled(ImVec2(cx, max.y - hub), hub, col, 16);
}

void fuel(ImDrawList& l, ImVec2 min, ImVec2 max, ImU32 col) {
  const Box b = squareIn(min, max);
  // The pump's body, then its wider foot, then a darker window on top of the body.
  l.AddRectFilled(b.at(0.14f, 0.1f), b.at(0.62f, 0.92f), col, b.s * 0.06f);
  l.AddRectFilled(b.at(0.08f, 0.86f), b.at(0.68f, 0.96f), col, b.s * 0.03f);
  l.AddRectFilled(b.at(0.22f, 0.2f), b.at(0.54f, 0.42f), shade(col, 0.5f), b.s * 0.03f);
  // The hose: out of the top right, down the side, up to the nozzle.
  const float t = b.s * 0.06f;
  l.AddLine(b.at(0.62f, 0.3f), b.at(0.78f, 0.3f), col, t);
  l.AddLine(b.at(0.78f, 0.3f), b.at(0.84f, 0.72f), col, t);
  l.AddLine(b.at(0.84f, 0.72f), b.at(0.9f, 0.72f), col, t);
  l.AddLine(b.at(0.9f, 0.72f), b.at(0.9f, 0.18f), col, t);
  l.AddRectFilled(b.at(0.84f, 0.1f), b.at(0.96f, 0.22f), col, b.s * 0.02f);
}

void teardrop(ImDrawList& l, const Box& b, float k, ImU32 col) {
  const float r = b.s * 0.3f * k;
  // The centre moves with k so that the round bottom rests at v 0.95 for any size: k 1 gives
  // centre 0.65 and radius 0.3, k 0.55 gives 0.785 and 0.165.
  const ImVec2 c = b.at(0.5f, 1.f - 0.05f - 0.3f * k);
  // From -30 to 210 degrees the arc runs through the bottom and leaves the top open; the next
  // point closes it as the tip, at v 0.01 for k 1.
  l.PathArcTo(c, r, -kPi / 6.f, kPi + kPi / 6.f, 24);
  l.PathLineTo(ImVec2(c.x, c.y - b.s * 0.82f * k + r * 0.6f));
  l.PathFillConvex(col);
}

void flame(ImDrawList& l, ImVec2 min, ImVec2 max, ImU32 col) {
  const Box b = squareIn(min, max);
  teardrop(l, b, 1.f, col);
  // The smaller, lighter drop must come second, or the outer one would hide it.
  teardrop(l, b, 0.55f, shade(col, 1.6f));
}

void heart(ImDrawList& l, ImVec2 min, ImVec2 max, ImU32 col) {
  const Box b = squareIn(min, max);
  // Lobes of radius 0.25 around 0.28 and 0.72 overlap slightly in the middle and reach to 0.03 and
  // 0.97.
  const float r = b.s * 0.25f;
  const ImVec2 left = b.at(0.28f, 0.34f), right = b.at(0.72f, 0.34f);
  l.AddCircleFilled(left, r, col, 32);
  l.AddCircleFilled(right, r, col, 32);
  // The lower part: from both lobes' outer sides down to the point.
  const float dx = r * 0.7071f, dy = r * 0.7071f;
  // The factor 0.7071 is the cosine of 45 degrees, which puts this corner on the lobe's rim, down
  // and outwards. Passing through both lobe centres keeps the outline convex, as PathFillConvex
  // needs.
  l.PathLineTo(ImVec2(left.x - dx, left.y + dy));
  l.PathLineTo(left);
  l.PathLineTo(right);
  l.PathLineTo(ImVec2(right.x + dx, right.y + dy));
  l.PathLineTo(b.at(0.5f, 0.94f));
  l.PathFillConvex(col);
}

void gear(ImDrawList& l, ImVec2 min, ImVec2 max, ImU32 col) {
  const Box b = squareIn(min, max);
  const float r = b.s * 0.5f;
  // Eight teeth, 45 degrees apart, as thick lines from 0.5 to 0.92 of r. The disc of 0.66 drawn
  // afterwards covers their inner ends.
  for (int i = 0; i < 8; ++i) {
    const float a = kPi * 2.f * float(i) / 8.f;
    const ImVec2 d(std::cos(a), std::sin(a));
    l.AddLine(ImVec2(b.c.x + d.x * r * 0.5f, b.c.y + d.y * r * 0.5f),
              ImVec2(b.c.x + d.x * r * 0.92f, b.c.y + d.y * r * 0.92f), col, r * 0.26f);
  }
  l.AddCircleFilled(b.c, r * 0.66f, col, 40);
  // The hole is a darker disc, not a gap: what lies behind the gear does not show through.
  l.AddCircleFilled(b.c, r * 0.28f, shade(col, 0.35f), 24);
}

// Five points; `filled` false draws the outline only (a star not yet earned).
void star(ImDrawList& l, ImVec2 min, ImVec2 max, ImU32 col, bool filled) {
  const Box b = squareIn(min, max);
  const float r = b.s * 0.5f;
  ImVec2 pts[10];
  for (int i = 0; i < 10; ++i) {
    // Starts at the top and steps 36 degrees; even points lie on the outer radius, odd ones on the
    // inner.
    const float a = -kPi / 2.f + kPi * float(i) / 5.f;
    const float k = (i % 2 == 0) ? r : r * 0.42f;
    pts[i] = ImVec2(b.c.x + std::cos(a) * k, b.c.y + std::sin(a) * k);
  }
  if (!filled) {
    l.AddPolyline(pts, 10, col, ImDrawFlags_Closed, r * 0.12f);
    return;
  }
  // A star is not convex, so it is filled as ten triangles around the centre; the modulo joins the
  // last point to the first.
  for (int i = 0; i < 10; ++i) l.AddTriangleFilled(b.c, pts[i], pts[(i + 1) % 10], col);
}

// The four kinds of level, for the level selection.
void kindStunt(ImDrawList& l, ImVec2 min, ImVec2 max, ImU32 col) {
  // A ramp rising to the right, with a ball beyond its upper end.
  const Box b = squareIn(min, max);
  l.AddTriangleFilled(b.at(0.05f, 0.9f), b.at(0.7f, 0.9f), b.at(0.7f, 0.35f), col);
  l.AddCircleFilled(b.at(0.85f, 0.2f), b.s * 0.1f, col, 16);
}
void kindTrial(ImDrawList& l, ImVec2 min, ImVec2 max, ImU32 col) {
  // A stopwatch: the ring, two hands from its centre and a knob on top.
  const Box b = squareIn(min, max);
  l.AddCircle(b.at(0.5f, 0.56f), b.s * 0.38f, col, 32, b.s * 0.1f);
  l.AddLine(b.at(0.5f, 0.56f), b.at(0.5f, 0.32f), col, b.s * 0.08f);
  l.AddLine(b.at(0.5f, 0.56f), b.at(0.68f, 0.56f), col, b.s * 0.08f);
  l.AddRectFilled(b.at(0.4f, 0.04f), b.at(0.6f, 0.14f), col);
}
void kindParking(ImDrawList& l, ImVec2 min, ImVec2 max, ImU32 col) {
  const Box b = squareIn(min, max);
  const float t = b.s * 0.1f;
  l.AddRect(b.at(0.08f, 0.08f), b.at(0.92f, 0.92f), col, b.s * 0.12f, 0, t);
  l.AddLine(b.at(0.38f, 0.25f), b.at(0.38f, 0.78f), col, t);
  // The right half circle closes the letter P: a radius of 0.13 around v 0.38 meets the two bars
  // at 0.25 and 0.51.
  l.PathArcTo(b.at(0.5f, 0.38f), b.s * 0.13f, -kPi / 2.f, kPi / 2.f, 16);
  l.PathStroke(col, 0, t);
  l.AddLine(b.at(0.38f, 0.25f), b.at(0.5f, 0.25f), col, t);
  l.AddLine(b.at(0.38f, 0.51f), b.at(0.5f, 0.51f), col, t);
}
void kindPassenger(ImDrawList& l, ImVec2 min, ImVec2 max, ImU32 col) {
  // A head above rounded shoulders.
  const Box b = squareIn(min, max);
  l.AddCircleFilled(b.at(0.5f, 0.22f), b.s * 0.17f, col, 20);
  l.AddRectFilled(b.at(0.26f, 0.44f), b.at(0.74f, 0.95f), col, b.s * 0.18f);
}

struct Picture {
  std::string_view name;
  void (*draw)(ImDrawList&, ImVec2, ImVec2, ImU32);
};

// Plain function pointers suffice because the lambdas capture nothing; they only fix the extra
// argument of arrow and star. A new picture needs an entry here to be found by both functions
// below.
constexpr std::array kPictures{
    Picture{"circle", circle},
    Picture{"wheel", wheel},
    Picture{"arrow_left",
            [](ImDrawList& l, ImVec2 a, ImVec2 b, ImU32 c) { arrow(l, a, b, c, false); }},
    Picture{"arrow_right",
            [](ImDrawList& l, ImVec2 a, ImVec2 b, ImU32 c) { arrow(l, a, b, c, true); }},
    Picture{"pedal", pedal},
    Picture{"lock", lock},
    Picture{"needle", needle},
    Picture{"fuel", fuel},
    Picture{"flame", flame},
    Picture{"heart", heart},
    Picture{"gear", gear},
    Picture{"star", [](ImDrawList& l, ImVec2 a, ImVec2 b, ImU32 c) { star(l, a, b, c, true); }},
    Picture{"star_empty",
            [](ImDrawList& l, ImVec2 a, ImVec2 b, ImU32 c) { star(l, a, b, c, false); }},
    Picture{"kind_stunt", kindStunt},
    Picture{"kind_trial", kindTrial},
    Picture{"kind_parking", kindParking},
    Picture{"kind_passenger", kindPassenger},
};

}  // namespace

// An exact, case-sensitive match against the same table that drawPicture uses, so the two agree on
// what is known.
bool knownPicture(std::string_view name) {
  return std::any_of(kPictures.begin(), kPictures.end(),
                     [&](const Picture& p) { return p.name == name; });
}

bool drawPicture(ImDrawList& list, std::string_view name, ImVec2 min, ImVec2 max, ImU32 color) {
  for (const Picture& p : kPictures)
    if (p.name == name) {
      p.draw(list, min, max, color);
      return true;
    }
  return false;
}

}  // namespace ui::detail
