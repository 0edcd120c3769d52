/*
 * Walks the scene depth first and returns the first object with the wanted name, a parent before
 * its children, or null when none matches.
 */
#include "autopilot/scene_lookup.h"

#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace autopilot {

engine::SceneObject* FindAnywhere(engine::SceneObject& o, std::string_view name) {
  if (o.name() == name) return &o;
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (engine::SceneObject* f = FindAnywhere(*o.child(i), name)) return f;
  return nullptr;
}

engine::SceneObject* FindAnywhere(engine::Engine& e, std::string_view name) {
  // A match under an earlier root wins.
  for (auto& r : e.sceneRoots())
    if (engine::SceneObject* f = FindAnywhere(*r, name)) return f;
  return nullptr;
}

}  // namespace autopilot
