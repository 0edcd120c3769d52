#pragma once
// Whether a bus stands inside a bay's lines: the four corners of its solid box, seen from above,
// each within the bay's rectangle widened by a tolerance.
#include <glm/vec2.hpp>

namespace engine {
class SceneObject;
}

namespace game {

struct BayLines {
  glm::vec2 size{0.f};    // width (local x) and length (local z) between the lines
  float tolerance = 0.f;  // how far a corner may stand beyond them
};

// False when the bus has no solid box collider to measure.
bool FootprintInside(const engine::SceneObject& bus, const engine::SceneObject& bay,
                     const BayLines& lines);

// The bus points the way a bay is driven into nose first (the bay's +z).
bool NoseFirst(const engine::SceneObject& bus, const engine::SceneObject& bay);

}  // namespace game
