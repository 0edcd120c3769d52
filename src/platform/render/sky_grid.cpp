#include "platform/render/sky_grid.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

namespace render {
namespace {

// Grid spacing in radians: rows start this close at the horizon and open out with the angle
// from it up to the widest. Fine enough that interpolating the colours stays within a few steps
// of 8-bit colour of shading every pixel, and mostly within one.
constexpr float kFirstRow = 0.012f;
constexpr float kRowGrowth = 0.3f;
constexpr float kWidestRow = 0.07f;
// Below the horizon the sky turns to the ground colour within this angle, in even fine rows.
constexpr float kGroundRamp = 0.22f;
constexpr float kGroundRow = 0.02f;
constexpr float kColumn = 0.3f;
// Round the sun the glow is sharp: grid lines this close within this angle of it.
constexpr float kNearSun = 0.08f;
constexpr float kSunGrowth = 0.5f;
constexpr float kSunCore = 0.15f;
constexpr std::size_t kMaxRows = 64, kMaxColumns = 48;  // very wide views space them out to fit

float smoothstep(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}

// Values of `t` from `lo` to `hi`, with one at `from` when in range, spaced by `step(t)` (the
// step away from `from` at t); false when that takes more than `most`.
template <typename Step>
bool lines(float lo, float hi, float from, Step step, std::size_t most, std::vector<float>* out) {
  out->clear();
  const float start = std::clamp(from, lo, hi);
  out->push_back(start);
  for (float t = start; t < hi && out->size() <= most;) {
    const float s = step(t);
    if (!(s > 0.f)) return false;
    out->push_back(t = std::min(hi, t + s));
  }
  std::reverse(out->begin(), out->end());
  for (float t = start; t > lo && out->size() <= most;) {
    const float s = step(t);
    if (!(s > 0.f)) return false;
    out->push_back(t = std::max(lo, t - s));
  }
  std::reverse(out->begin(), out->end());
  return out->size() <= most;
}

// As lines(), widening every step until they fit; evenly spaced when nothing does (a degenerate
// view).
template <typename Step>
void fitLines(float lo, float hi, float from, Step step, std::size_t most,
              std::vector<float>* out) {
  for (float widen = 1.f; widen < 1e4f; widen *= 1.5f)
    if (lines(
            lo, hi, from, [&](float t) { return step(t) * widen; }, most, out))
      return;
  out->clear();
  for (std::size_t i = 0; i < most; ++i)
    out->push_back(lo + (hi - lo) * float(i) / float(most - 1));
}

}  // namespace

glm::vec3 skyColor(const SkyLook& look, glm::vec3 direction, bool disc) {
  const float len = glm::length(direction);
  const glm::vec3 dir = len > 0.f ? direction / len : glm::vec3(0.f, 1.f, 0.f);
  const float y = dir.y;
  glm::vec3 c = y >= 0.f
                    ? glm::mix(look.horizon, look.top, std::pow(smoothstep(0.f, 0.7f, y), 0.7f))
                    : glm::mix(look.horizon, look.ground, smoothstep(0.f, -0.2f, y));
  // Haze: the sky near the horizon takes the fog colour, so distant ground melts into it.
  c = glm::mix(c, look.fog, std::exp2(-std::abs(y) * 20.198f) * 0.7f);
  if (look.hasSun && y >= -0.02f) {
    const float s = std::max(glm::dot(dir, -look.sunDirection), 0.f);
    const float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4;
    float add = s8 * s8 * s8 * 0.25f;
    // s^2000 is below 1e-4 outside the disc.
    if (disc && s > 0.995f) add += std::pow(s, 2000.f) * 6.f;
    c += look.sunColor * add;
  }
  return c;
}

glm::vec3 gammaEncode(glm::vec3 linear) {
  return glm::pow(glm::clamp(linear, 0.f, 1.f), glm::vec3(1.f / 2.2f));
}

void buildSkyGrid(const View& view, const SkyLook& look, SkyGrid* grid) {
  const glm::mat4 inv = glm::inverse(view.viewProjection);
  const glm::vec3 eye = view.position;
  auto rayAt = [&](glm::vec2 p) {
    const glm::vec4 far = inv * glm::vec4(p, 1.f, 1.f);
    return glm::vec3(far) / far.w - eye;
  };
  // The horizon is where the ray's height is 0: a line n.p + k = 0 in clip space, since the far
  // plane's points are affine in it (up to the shared w).
  const glm::vec2 n(inv[0][1] - eye.y * inv[0][3], inv[1][1] - eye.y * inv[1][3]);
  const float k = inv[2][1] + inv[3][1] - eye.y * (inv[2][3] + inv[3][3]);
  const float nLen = glm::length(n);
  // Looking straight up or down the horizon is at infinity: plain axes, rows all at their widest.
  const bool flat = !(nLen > 1e-6f * std::max(1.f, std::abs(k)));
  const glm::vec2 across = flat ? glm::vec2(0.f, 1.f) : n / nLen;
  const glm::vec2 along(-across.y, across.x);
  const float offset = flat ? 0.f : k / nLen;  // t(p) = across.p + offset

  float uLo = 1e30f, uHi = -1e30f, tLo = 1e30f, tHi = -1e30f;
  for (glm::vec2 corner :
       {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1)}) {
    const float u = glm::dot(along, corner), t = glm::dot(across, corner) + offset;
    uLo = std::min(uLo, u), uHi = std::max(uHi, u), tLo = std::min(tLo, t), tHi = std::max(tHi, t);
  }
  // Radians per clip-space unit in each grid direction (small angles, screen centre).
  const float px = view.projection[0][0], py = view.projection[1][1];
  auto radiansPerUnit = [&](glm::vec2 d) {
    return std::max(std::hypot(d.x / px, d.y / py), 1e-6f);
  };
  const float rowScale = radiansPerUnit(across), columnScale = radiansPerUnit(along);

  std::vector<float>& rows = grid->rows;
  std::vector<float>& columns = grid->columns;
  // Which side of the line is the sky: the far plane's w has one sign all over.
  const float skySide = inv[2][3] + inv[3][3] >= 0.f ? 1.f : -1.f;
  // Towards the screen's sides a row's angle from the horizon shrinks: space them for the sides.
  const float side = std::max(std::abs(uLo), std::abs(uHi)) * columnScale;
  const float stretch = std::sqrt(1.f + side * side);
  // The sun's place in the grid's axes, when it is in front of the eye.
  const glm::vec4 sunClip = view.viewProjection * glm::vec4(-look.sunDirection, 0.f);
  const bool sunAhead = look.hasSun && sunClip.w > 1e-6f;
  const glm::vec2 sunAt = sunAhead ? glm::vec2(sunClip) / sunClip.w : glm::vec2(0.f);
  const float sunU = glm::dot(along, sunAt), sunT = glm::dot(across, sunAt) + offset;
  auto sunStep = [&](float clipDistance, float scale, float widest) {
    if (!sunAhead) return widest;
    const float angle = clipDistance * scale / stretch;
    return std::clamp(kNearSun + kSunGrowth * (angle - kSunCore), kNearSun, widest);
  };
  // Steps as angles are worked out at the screen's centre, where lines are furthest apart.
  auto rowStep = [&](float t) {
    const float angle = std::abs(t) * rowScale / stretch;
    float step = std::min(kFirstRow + kRowGrowth * angle, kWidestRow);
    if (flat)
      step = kWidestRow;
    else if (t * skySide < 0.f && angle < kGroundRamp)
      step = std::min(step, kGroundRow);
    step = std::min(step, sunStep(std::abs(t - sunT), rowScale, kWidestRow));
    return step / rowScale;
  };
  auto columnStep = [&](float u) {
    return sunStep(std::abs(u - sunU), columnScale, kColumn) / columnScale;
  };
  fitLines(tLo, tHi, 0.f, rowStep, kMaxRows, &rows);
  fitLines(uLo, uHi, sunAhead ? sunU : 0.f, columnStep, kMaxColumns, &columns);

  grid->vertices.clear();
  grid->indices.clear();
  for (float t : rows)
    for (float u : columns) {
      const glm::vec2 p = along * u + across * (t - offset);
      const glm::vec3 c = gammaEncode(skyColor(look, rayAt(p), false));
      grid->vertices.push_back({p.x, p.y, c.r, c.g, c.b});
    }
  const std::size_t w = columns.size();
  for (std::size_t r = 0; r + 1 < rows.size(); ++r)
    for (std::size_t i = 0; i + 1 < w; ++i) {
      const std::size_t a = r * w + i, b = a + w;
      for (std::size_t v : {a, a + 1, b, b, a + 1, b + 1})
        grid->indices.push_back(static_cast<std::uint16_t>(v));
    }
}

bool sunDiscRect(const glm::mat4& viewProjection, glm::vec3 sunDirection, glm::vec4* rect) {
  const float len = glm::length(sunDirection);
  if (!(len > 0.f)) return false;
  const glm::vec3 d = -sunDirection / len;
  const glm::vec3 helper = std::abs(d.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 e1 = glm::normalize(glm::cross(d, helper)), e2 = glm::cross(d, e1);
  // Sixteen rays round the disc's edge, pushed out so that their polygon holds the whole circle.
  constexpr int kRays = 16;
  const float radius = std::tan(kSunDiscRadius) / std::cos(3.14159265f / kRays);
  glm::vec2 lo(1e30f), hi(-1e30f);
  int behind = 0;
  for (int i = 0; i < kRays; ++i) {
    const float a = 6.2831853f * float(i) / float(kRays);
    const glm::vec3 ray = d + (e1 * std::cos(a) + e2 * std::sin(a)) * radius;
    const glm::vec4 clip = viewProjection * glm::vec4(ray, 0.f);  // a point at infinity
    if (!(clip.w > 1e-6f)) {
      ++behind;
      continue;
    }
    const glm::vec2 p = glm::vec2(clip) / clip.w;
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  if (behind == kRays) return false;
  if (behind > 0) lo = glm::vec2(-1.f), hi = glm::vec2(1.f);  // the edge wraps round the eye
  lo = glm::max(lo, glm::vec2(-1.f));
  hi = glm::min(hi, glm::vec2(1.f));
  if (!(lo.x < hi.x && lo.y < hi.y)) return false;
  *rect = glm::vec4(lo, hi);
  return true;
}

}  // namespace render
