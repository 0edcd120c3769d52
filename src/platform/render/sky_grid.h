#pragma once
// The sky's colours, worked out on the CPU at the corners of a screen-space grid that the GPU
// only interpolates: a software rasteriser then spends next to nothing per sky pixel. Rows follow
// the horizon and crowd round it, where the gradient and the haze change fastest. The sun's disc
// is too sharp for any grid; it gets its own small rectangle, shaded per pixel.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/render/view_math.h"

namespace render {

// Linear colours; the sun's direction is the way its light travels.
struct SkyLook {
  glm::vec3 top{0.f}, horizon{0.f}, ground{0.f}, fog{0.f};
  bool hasSun = false;
  glm::vec3 sunDirection{0.f, -1.f, 0.f};
  glm::vec3 sunColor{0.f};
};

// The sky seen along `direction` (any length), linear. With `disc` false, the sun's glow only.
glm::vec3 skyColor(const SkyLook& look, glm::vec3 direction, bool disc = true);
// Linear to what the window shows, each channel 0..1.
glm::vec3 gammaEncode(glm::vec3 linear);

struct SkyVertex {
  float x, y;     // clip space, on the far plane
  float r, g, b;  // gamma-encoded, without the sun's disc
};

struct SkyGrid {
  std::vector<SkyVertex> vertices;
  std::vector<std::uint16_t> indices;  // triangles
  std::vector<float> rows, columns;    // scratch, kept so that a steady frame allocates nothing
};

// Fills `grid` (its storage kept) with triangles that cover the whole clip square of `view`.
void buildSkyGrid(const View& view, const SkyLook& look, SkyGrid* grid);

// Angle from the sun's centre, in radians, outside which its disc adds nothing visible.
constexpr float kSunDiscRadius = 0.1f;

// The clip-space rectangle (x0, y0, x1, y1) round the sun's disc, clamped to the screen; false
// when no part of the disc is in view.
bool sunDiscRect(const glm::mat4& viewProjection, glm::vec3 sunDirection, glm::vec4* rect);

}  // namespace render
