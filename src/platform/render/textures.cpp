/*
 * Paints square RGBA textures in code. makeTexture looks a name up in kTextures and calls its
 * painter for every pixel; the painters depend on nothing but x and y, so a name always gives the
 * same image. The name check, the name list and makeTexture read the same table, so a new texture
 * needs just a painter and an entry there.
 */
#include "platform/render/textures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace render {
namespace {

// The pattern sizes (noise cells of 8 and 32, blocks of 32 and 64, dashes of 128) divide this
// evenly. A size that broke this would show seams where the texture repeats.
constexpr int kSize = 256;
using Paint = glm::vec3 (*)(int x, int y);

// Value noise on a wrapping lattice, so the textures repeat without seams.
float hash(int x, int y) {
  // Unsigned, because overflow then wraps by definition. The low 16 bits of the mix become a value
  // from 0 to 1 inclusive.
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.f;
}

// cell must divide kSize. With cell 32 there are 8 lattice points a side; at x = 255 the
// right-hand neighbour is number 8, which wraps to 0 and so matches the left edge.
float noise(int x, int y, int cell) {
  const int cells = kSize / cell;
  const int cx = x / cell, cy = y / cell;
  const float fx = static_cast<float>(x % cell) / static_cast<float>(cell);
  const float fy = static_cast<float>(y % cell) / static_cast<float>(cell);
  auto at = [&](int i, int j) {
    return hash((i % cells + cells) % cells, (j % cells + cells) % cells);
  };
  // The smooth curve is flat at both ends, so no creases show along the lattice lines.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float top = glm::mix(at(cx, cy), at(cx + 1, cy), sx);
  const float bottom = glm::mix(at(cx, cy + 1), at(cx + 1, cy + 1), sx);
  return glm::mix(top, bottom, sy);
}

// Coarse, fine and per-pixel noise; the weights add up to 1, so the result stays within 0 to 1.
float grain(int x, int y) {
  return 0.5f * noise(x, y, 32) + 0.3f * noise(x, y, 8) + 0.2f * hash(x, y);
}

glm::vec3 asphalt(int x, int y) {
  const float g = 0.16f + 0.08f * grain(x, y);
  glm::vec3 c(g, g, g * 1.04f);
  const bool edge = (x >= 10 && x < 18) || (x >= kSize - 18 && x < kSize - 10);
  // Dashes are 72 rows long in every 128, so a tile holds two.
  const bool centre = std::abs(x - kSize / 2) < 4 && (y % 128) < 72;  // dashed
  if (edge || centre) c = glm::vec3(0.86f + 0.06f * grain(x, y));
  return c;
}

glm::vec3 arrows(int x, int y) {
  // Four chevrons across, each pointing to +U.
  const int period = kSize / 4;
  const float u = static_cast<float>(x % period) / static_cast<float>(period);
  const float v = std::abs(static_cast<float>(y) / kSize - 0.5f) * 2.f;  // 0 middle, 1 edges
  // Shifts the band by up to 0.45 towards the middle row: there it covers u from 0.60 to 0.90, but
  // near v = 0.8 only about 0.24 to 0.54, so the middle leads and forms the tip.
  const float d = u - 0.45f * (1.f - v);
  const bool on = d > 0.15f && d < 0.45f && v < 0.8f;
  return on ? glm::vec3(1.f, 0.85f, 0.1f) : glm::vec3(0.08f, 0.08f, 0.1f);
}

glm::vec3 stripes(int x, int y) {
  // Bands of equal x + y run diagonally. The pattern repeats every 128 pixels both ways, so it
  // tiles.
  return ((x + y) / (kSize / 4)) % 2 == 0 ? glm::vec3(1.f, 0.8f, 0.05f) : glm::vec3(0.06f);
}

glm::vec3 checker(int x, int y) {
  return ((x / 32) + (y / 32)) % 2 == 0 ? glm::vec3(0.92f) : glm::vec3(0.25f);
}

glm::vec3 kerb(int, int y) {
  return (y / (kSize / 4)) % 2 == 0 ? glm::vec3(0.85f, 0.1f, 0.1f) : glm::vec3(0.95f);
}

glm::vec3 grass(int x, int y) {
  const float g = grain(x, y);
  return glm::vec3(0.20f + 0.10f * g, 0.45f + 0.22f * g, 0.14f + 0.06f * g);
}

constexpr std::array<std::pair<const char*, Paint>, 6> kTextures{{
    {"asphalt", asphalt},
    {"arrows", arrows},
    {"stripes", stripes},
    {"checker", checker},
    {"kerb", kerb},
    {"grass", grass},
}};

}  // namespace

bool isTextureName(std::string_view name) {
  return std::any_of(kTextures.begin(), kTextures.end(),
                     [&](const auto& t) { return name == t.first; });
}

std::string textureNames() {
  std::string out;
  for (const auto& t : kTextures) out += (out.empty() ? "" : ", ") + std::string(t.first);
  return out;
}

TextureImage makeTexture(std::string_view name) {
  TextureImage img;
  for (const auto& [n, paint] : kTextures) {
    if (name != n) continue;
    img.width = img.height = kSize;
    img.rgba.resize(static_cast<std::size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const glm::vec3 c = glm::clamp(paint(x, y), 0.f, 1.f);
        // Four bytes a pixel, row by row: x = 2, y = 1 starts at byte 1032.
        std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * kSize + x) * 4];
        // Adding 0.5 rounds to the nearest value rather than down; the clamp above keeps the
        // result within a byte.
        p[0] = static_cast<std::uint8_t>(c.r * 255.f + 0.5f);
        p[1] = static_cast<std::uint8_t>(c.g * 255.f + 0.5f);
        p[2] = static_cast<std::uint8_t>(c.b * 255.f + 0.5f);
        p[3] = 255;
      }
  }
  return img;
}

}  // namespace render
