/*
 * Measures a bus against a bay by carrying the corners of its box collider into the bay's local
 * space, where the lines form a rectangle centred on the origin. A separate test compares the two
 * headings.
 */
#include "level/objectives/bay_fit.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "platform/engine/object.h"
#include "platform/physics/collider.h"

namespace game {
namespace {

// Asked every frame while the bus stands in a bay: walks the components without a list.
const physics::BoxCollider* SolidBox(const engine::SceneObject& bus) {
  // Takes the first box in component order that is enabled, solid and not about to be destroyed.
  for (const auto& c : bus.components())
    if (const auto* b = dynamic_cast<const physics::BoxCollider*>(c.get());
        b && !b->destroyPending() && !b->isTrigger && b->enabled())
      return b;
  return nullptr;
}

}  // namespace

bool FootprintInside(const engine::SceneObject& bus, const engine::SceneObject& bay,
                     const BayLines& lines) {
  const physics::BoxCollider* box = SolidBox(bus);
  if (!box) return false;
  const glm::mat4 toWorld = bus.transform().worldMatrix();
  const glm::mat4 toBay = glm::inverse(bay.transform().worldMatrix());
  // Half extents in the bay's local units: a size of 4 by 12 with a tolerance of 0.5 gives limits
  // of 2.5 and 6.5.
  const glm::vec2 half = 0.5f * lines.size + glm::vec2(lines.tolerance);
  const glm::vec3 h = 0.5f * box->size;
  for (float sx : {-1.f, 1.f})
    for (float sz : {-1.f, 1.f}) {
      const glm::vec4 local(box->center + glm::vec3(sx * h.x, 0.f, sz * h.z), 1.f);
      const glm::vec4 inBay = toBay * (toWorld * local);
      // half.y holds the length, so it limits local z; a corner exactly on the limit still passes.
      if (std::abs(inBay.x) > half.x || std::abs(inBay.z) > half.y) return false;
    }
  return true;
}

bool NoseFirst(const engine::SceneObject& bus, const engine::SceneObject& bay) {
  const glm::vec3 a = bus.transform().forward(), b = bay.transform().forward();
  // Positive while the headings on the ground plane are less than 90 degrees apart; exactly
  // crosswise gives 0 and fails.
  return a.x * b.x + a.z * b.z > 0.f;
}

}  // namespace game
