#include "autopilot/scene_lookup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/handle.h"
#include "platform/engine/object.h"

namespace autopilot {
namespace {

// The bot asks for the same few names every frame; a level has thousands of objects. Answers
// (misses too) hold while the engine's hierarchy is unchanged, so they are exactly what a fresh
// search would find. Entries are kept across changes, only marked stale, so that a frame that
// spawns or drops an object costs a search but no allocation.
struct LookupEntry {
  std::string name;
  const engine::Engine* engine = nullptr;
  std::uint64_t version = 0;
  engine::Ref<engine::SceneObject> found;  // null Ref: a miss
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
  static std::vector<LookupEntry> cache;
  auto it = std::find_if(cache.begin(), cache.end(),
                         [name](const LookupEntry& l) { return l.name == name; });
  if (it == cache.end()) {
    it = cache.insert(cache.end(), LookupEntry{std::string(name)});
  } else if (it->engine == &e && it->version == e.hierarchyVersion()) {
    if (it->found.isNull()) return nullptr;
    if (engine::SceneObject* o = it->found.get()) return o;
  }
  engine::SceneObject* o = search(e, name);
  it->engine = &e;
  it->version = e.hierarchyVersion();
  it->found = o ? engine::Ref<engine::SceneObject>(o) : engine::Ref<engine::SceneObject>();
  return o;
}

}  // namespace autopilot
