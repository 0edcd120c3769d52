#include "platform/render/sky_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/view_math.h"

namespace {

glm::vec3 linear(glm::vec3 c) {
  return glm::pow(c, glm::vec3(2.2f));
}

render::SkyLook dayLook(glm::vec3 sunTravel) {
  render::SkyLook look;
  look.top = linear({0.22f, 0.47f, 0.86f});
  look.horizon = linear({0.72f, 0.84f, 0.95f});
  look.ground = linear({0.36f, 0.46f, 0.32f});
  look.fog = linear({0.76f, 0.85f, 0.94f});
  look.hasSun = true;
  look.sunDirection = glm::normalize(sunTravel);
  look.sunColor = linear({1.f, 0.96f, 0.86f}) * 1.2f;
  return look;
}

struct Sample {
  bool covered = false;
  glm::vec3 color{0.f};
};

// What the rasteriser makes of the grid at clip-space point p: the colour of the triangle that
// holds it, interpolated (every vertex has w = 1, so screen-linear).
Sample shade(const render::SkyGrid& grid, glm::vec2 p) {
  const auto& v = grid.vertices;
  for (std::size_t i = 0; i + 2 < grid.indices.size(); i += 3) {
    const render::SkyVertex &a = v[grid.indices[i]], &b = v[grid.indices[i + 1]],
                            &c = v[grid.indices[i + 2]];
    const float det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (std::abs(det) < 1e-12f) continue;
    const float wb = ((p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y)) / det;
    const float wc = ((b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y)) / det;
    const float wa = 1.f - wb - wc;
    constexpr float e = -1e-5f;
    if (wa < e || wb < e || wc < e) continue;
    return {true, glm::vec3(a.r, a.g, a.b) * wa + glm::vec3(b.r, b.g, b.b) * wb +
                      glm::vec3(c.r, c.g, c.b) * wc};
  }
  return {};
}

// Against shading every pixel with the full formula: the grid covers the whole screen, the disc
// rectangle holds every pixel that the disc brightens, and elsewhere the interpolated colours
// stay within a few steps of 8-bit colour, most within one.
TEST(RenderSkyGrid, MatchesPerPixelShadingOverTheWholeScreenInAnyView) {
  struct Case {
    const char* name;
    glm::vec3 eulerDegrees;  // pitch (down), yaw, roll
    float fov, aspect;
    glm::vec3 sunTravel;
  };
  const glm::vec3 sunAhead{0.2f, -0.35f, -1.f};  // low, a little right, ahead (travels to -Z)
  for (const Case& c : {
           Case{"level, sun ahead", {0, 0, 0}, 60, 16.f / 9.f, sunAhead},
           Case{"looking up at the sun", {-18, 10, 0}, 60, 16.f / 9.f, sunAhead},
           Case{"sun behind, looking down", {30, 180, 0}, 60, 16.f / 9.f, sunAhead},
           Case{"rolled", {-5, 0, 25}, 60, 16.f / 9.f, sunAhead},
           Case{"straight up", {-90, 0, 0}, 60, 16.f / 9.f, {0, -1, 0.001f}},
           Case{"straight down", {90, 0, 0}, 60, 16.f / 9.f, sunAhead},
           Case{"wide", {-10, 0, 0}, 120, 16.f / 9.f, sunAhead},
           Case{"portrait", {-5, 5, 0}, 60, 9.f / 16.f, sunAhead},
           Case{"narrow, sun near the edge", {-12, 6, 0}, 12, 16.f / 9.f, sunAhead},
           Case{"sun at the horizon", {0, 0, 0}, 60, 16.f / 9.f, {0.1f, 0.f, -1.f}},
       }) {
    SCOPED_TRACE(c.name);
    const render::View view = render::cameraView({0, 3, 0}, glm::quat(glm::radians(c.eulerDegrees)),
                                                 c.fov, 0.3f, 1000, c.aspect);
    const render::SkyLook look = dayLook(c.sunTravel);
    render::SkyGrid grid;
    render::buildSkyGrid(view, look, &grid);
    ASSERT_FALSE(grid.indices.empty());
    glm::vec4 rect;
    const bool disc = render::sunDiscRect(view.viewProjection, look.sunDirection, &rect);
    const glm::mat4 inv = glm::inverse(view.viewProjection);

    const int width = c.aspect > 1.f ? 640 : 360, height = c.aspect > 1.f ? 360 : 640;
    int uncovered = 0, far = 0, samples = 0;
    float worst = 0.f, sum = 0.f;
    for (int y = 0; y < height; y += 3)
      for (int x = 0; x < width; x += 3) {
        // Every third pixel, and the last row and column exactly on the screen's edge.
        const int px = std::min(x, width - 1), py = std::min(y, height - 1);
        const glm::vec2 p((float(px) + 0.5f) / float(width) * 2.f - 1.f,
                          1.f - (float(py) + 0.5f) / float(height) * 2.f);
        const Sample s = shade(grid, p);
        if (!s.covered) {
          ++uncovered;
          continue;
        }
        if (disc && p.x >= rect.x && p.x <= rect.z && p.y >= rect.y && p.y <= rect.w) continue;
        const glm::vec4 f = inv * glm::vec4(p, 1.f, 1.f);
        const glm::vec3 ray = glm::vec3(f) / f.w - view.position;
        // The glow stops short just under the horizon; the grid blurs that edge over one row.
        const float up = glm::normalize(ray).y;
        if (up > -0.035f && up < -0.005f) continue;
        const glm::vec3 want = render::gammaEncode(render::skyColor(look, ray));
        const glm::vec3 d = glm::abs(s.color - want) * 255.f;
        const float e = std::max({d.r, d.g, d.b});
        worst = std::max(worst, e);
        sum += e;
        far += e > 1.5f;
        ++samples;
      }
    EXPECT_EQ(uncovered, 0);
    ASSERT_GT(samples, 1000);
    EXPECT_LT(worst, 6.f) << "in 8-bit steps";
    EXPECT_LT(sum / float(samples), 0.5f);
    EXPECT_LT(far, samples / 12) << "more than 1.5 steps off";
    EXPECT_LT(grid.indices.size() / 3, 5000u) << "triangles";
  }
}

// Views at the ends of what the camera allows still give a grid that covers the screen, within
// the 16-bit indices; a broken view gives no triangles rather than a hang or a crash.
TEST(RenderSkyGrid, ExtremeViewsStillCoverTheScreen) {
  for (float fov : {1.f, 179.f}) {
    SCOPED_TRACE(fov);
    const render::View view = render::cameraView(
        {0, 3, 0}, glm::quat(glm::radians(glm::vec3(-30, 0, 10))), fov, 0.3f, 1000, 16.f / 9.f);
    render::SkyGrid grid;
    render::buildSkyGrid(view, dayLook({0.2f, -0.35f, -1.f}), &grid);
    ASSERT_LT(grid.vertices.size(), 65536u);
    for (float x : {-1.f, -0.5f, 0.f, 0.999f})
      for (float y : {-0.999f, 0.f, 0.3f, 1.f}) EXPECT_TRUE(shade(grid, {x, y}).covered);
  }
  render::View broken;
  broken.viewProjection = glm::mat4(std::nanf(""));
  render::SkyGrid grid;
  render::buildSkyGrid(broken, dayLook({0, -1, 0}), &grid);
  for (const render::SkyVertex& v : grid.vertices) EXPECT_TRUE(std::isfinite(v.r));
}

TEST(RenderSkyGrid, TheDiscRectangleIsSmallOnlyInViewAndOnScreen) {
  const render::View ahead =
      render::cameraView({0, 2, 0}, glm::quat(1, 0, 0, 0), 60, 0.3f, 1000, 16.f / 9.f);
  glm::vec4 r;
  // Ahead along +Z, in the middle: about a tenth of a radian round it, a small part of the screen.
  ASSERT_TRUE(render::sunDiscRect(ahead.viewProjection, {0, 0, -1}, &r));
  EXPECT_NEAR((r.x + r.z) / 2, 0.f, 1e-4f);
  EXPECT_NEAR((r.y + r.w) / 2, 0.f, 1e-4f);
  EXPECT_GT(r.w - r.y, 2 * 0.1f * ahead.projection[1][1]);
  EXPECT_LT((r.z - r.x) * (r.w - r.y), 0.1f * 4);
  EXPECT_FALSE(render::sunDiscRect(ahead.viewProjection, {0, 0, 1}, &r)) << "behind";
  EXPECT_FALSE(render::sunDiscRect(ahead.viewProjection, {1, 0, -0.2f}, &r)) << "far to the side";
  EXPECT_FALSE(render::sunDiscRect(ahead.viewProjection, {0, 0, 0}, &r)) << "no direction";
  // Half off the right edge: clamped to the screen.
  ASSERT_TRUE(render::sunDiscRect(ahead.viewProjection, glm::vec3(-1, 0, -1), &r));
  EXPECT_EQ(r.z, 1.f);
  EXPECT_LT(r.x, 1.f);
}

}  // namespace
