#include "autopilot/scene_lookup.h"

#include <string>
#include <unordered_map>

#include "platform/engine/engine.h"
#include "platform/engine/handle.h"
#include "platform/engine/object.h"

namespace autopilot {
namespace {

// The bot asks for the same few names every frame; a level has thousands of objects. Answers
// (misses too) hold while the engine's hierarchy is unchanged, so they are exactly what a fresh
// search would find.
struct LookupCache {
  const engine::Engine* engine = nullptr;
  std::uint64_t version = 0;
  std::unordered_map<std::string, engine::Ref<engine::SceneObject>> found;  // null Ref: a miss
};

engine::SceneObject* search(engine::Engine& e, std::string_view name) {
  for (auto& r : e.sceneRoots())
    if (engine::SceneObject* f = FindAnywhere(*r, name)) return f;
  return nullptr;
}

}  // namespace

engine::SceneObject* FindAnywhere(engine::SceneObject& o, std::string_view name) {
  if (o.name() == name) return &o;
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (engine::SceneObject* f = FindAnywhere(*o.child(i), name)) return f;
  return nullptr;
}

engine::SceneObject* FindAnywhere(engine::Engine& e, std::string_view name) {
  static LookupCache cache;
  if (cache.engine != &e || cache.version != e.hierarchyVersion()) {
    cache.found.clear();
    cache.engine = &e;
    cache.version = e.hierarchyVersion();
  }
  const std::string key(name);
  if (auto it = cache.found.find(key); it != cache.found.end()) {
    if (it->second.isNull()) return nullptr;
    if (engine::SceneObject* o = it->second.get()) return o;
  }
  engine::SceneObject* o = search(e, name);
  cache.found[key] = o ? engine::Ref<engine::SceneObject>(o) : engine::Ref<engine::SceneObject>();
  return o;
}

}  // namespace autopilot
