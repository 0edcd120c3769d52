#pragma once
// Camera-facing and world-placed quads for particles, flares and 3D text, built on the CPU each
// frame and drawn in batches.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string_view>
#include <vector>

struct ImFont;

namespace render {

struct SpriteVertex {
  glm::vec3 position;
  glm::vec2 uv;
  glm::vec4 color;
};

// A square of `size` metres round `centre`, spanned by `right` and `up` (unit vectors).
void addQuad(std::vector<SpriteVertex>& out, glm::vec3 centre, glm::vec3 right, glm::vec3 up,
             float size, glm::vec4 color);

// Lines of text in the plane of `right` and `up` at `origin`, `lineHeight` metres a line, the
// block centred on `origin` vertically and aligned to it (0 left, 1 centre, 2 right).
void addText(std::vector<SpriteVertex>& out, const ImFont& font, std::string_view text,
             glm::vec3 origin, glm::vec3 right, glm::vec3 up, float lineHeight, int alignment,
             glm::vec4 color);

}  // namespace render
