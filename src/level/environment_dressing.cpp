/*
 * Recolours a level once, at start, from a fixed table of palettes. The choice arrives through the
 * process-wide GameConstants, and PaletteOfEnvironment turns it into a table entry or null, which
 * ends the work. Global light and fog are set first, then each scene root is painted, tinted or
 * kept according to its name.
 */
#include "level/environment_dressing.h"

#include <array>
#include <glm/common.hpp>
#include <string_view>

#include "game_state/shared_values.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/type_registry.h"
#include "platform/render/lighting.h"
#include "platform/render/mesh_renderer.h"

namespace game {
namespace {

// Entries are in index order, and their values fill EnvironmentPalette by position, so reordering
// either one moves colours without an error.
constexpr std::array<EnvironmentPalette, 3> kPalettes = {{
    // City: grey concrete under a hazy sky.
    {{0.33f, 0.47f, 0.68f, 1},
     {0.78f, 0.8f, 0.83f, 1},
     {0.42f, 0.43f, 0.46f, 1},
     {0.74f, 0.76f, 0.8f, 1},
     0.005f,
     {0.58f, 0.6f, 0.66f, 1},
     {1.f, 0.97f, 0.92f, 1},
     {0.72f, 0.75f, 0.82f, 1}},
    // Desert: sand and a warm horizon.
    {{0.28f, 0.52f, 0.88f, 1},
     {0.96f, 0.84f, 0.62f, 1},
     {0.86f, 0.69f, 0.44f, 1},
     {0.93f, 0.8f, 0.6f, 1},
     0.004f,
     {0.8f, 0.68f, 0.52f, 1},
     {1.f, 0.88f, 0.7f, 1},
     {0.98f, 0.78f, 0.52f, 1}},
    // Hills: green grass under a clear sky.
    {{0.2f, 0.5f, 0.95f, 1},
     {0.72f, 0.88f, 0.96f, 1},
     {0.3f, 0.58f, 0.24f, 1},
     {0.76f, 0.9f, 0.86f, 1},
     0.003f,
     {0.52f, 0.66f, 0.56f, 1},
     {1.f, 0.97f, 0.88f, 1},
     {0.58f, 0.82f, 0.5f, 1}},
}};

// What the player reads (the road, the buses, pickups, gates, bays, the HUD) keeps its colours.
constexpr std::array<std::string_view, 11> kKept = {
    "Track",      "Cars",    "Pickups", "checkpoints",  "Finish", "BoostPads",
    "ParkingBay", "Traffic", "HUD",     "PassengerHUD", "Ground"};

void Recolour(engine::SceneObject& o, const glm::vec4& tint) {
  // Returning before the loop over children leaves everything below a tagged object untouched too.
  if (!o.compareTag("Untagged")) return;  // tagged objects play a part: the police, pads, pickups
  for (render::MeshRenderer* r : o.getComponents<render::MeshRenderer>()) {
    render::Material& m = r->material();
    const glm::vec4 c = m.color();
    // The factor is 0.3 + 0.7 x tint: a tint of 0.52 gives 0.664, so a channel at 0.5 becomes
    // 0.332. It multiplies the current colour, so a second pass would tint again.
    m.setColor(glm::vec4(glm::vec3(c) * glm::mix(glm::vec3(1.f), glm::vec3(tint), 0.7f), c.a));
  }
  for (std::size_t i = 0; i < o.childCount(); ++i) Recolour(*o.child(i), tint);
}

void Paint(engine::SceneObject& o, const glm::vec4& colour) {
  for (render::MeshRenderer* r : o.getComponents<render::MeshRenderer>())
    r->material().setColor(colour);
  for (std::size_t i = 0; i < o.childCount(); ++i) Paint(*o.child(i), colour);
}

}  // namespace

const EnvironmentPalette* PaletteOfEnvironment(int index) {
  return index >= 1 && index <= 3 ? &kPalettes[std::size_t(index - 1)] : nullptr;
}

void EnvironmentDressing::onStart() {
  // enviormentNo starts at 1, a valid index, so only this flag tells a real choice from the
  // default.
  if (!GameConstants::enviormentChosen) return;
  const EnvironmentPalette* p = PaletteOfEnvironment(GameConstants::enviormentNo);
  if (!p) return;
  engine::Engine& e = object().engine();
  if (auto* env = e.findObjectOfType<render::Environment>()) {
    env->skyTopColor = p->skyTop;
    env->skyHorizonColor = p->skyHorizon;
    env->groundColor = p->ground;
    env->fogColor = p->fog;
    env->fogDensity = p->fogDensity;
    env->ambientColor = p->ambient;
  }
  for (auto& root : e.sceneRoots()) {
    const std::string& name = root->name();
    // Ground is also in kKept, so the tint is not multiplied over the colour just painted.
    if (name == "Ground") Paint(*root, p->ground);
    bool kept = false;
    for (std::string_view k : kKept) kept = kept || name == k;
    if (!kept) Recolour(*root, p->propTint);
    // Reaches lights on the root itself, kept roots included; a light on a child keeps its colour.
    for (render::Light* l : root->getComponents<render::Light>()) l->color = p->sun;
  }
}

void EnvironmentDressing::describe() {
  engine::describeType<EnvironmentDressing>("EnvironmentDressing");
}

}  // namespace game
