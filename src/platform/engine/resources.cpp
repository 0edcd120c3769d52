/*
 * Builds named prefabs into the scene and caches each description once read. instantiate() looks
 * the name up, reads the file on a miss, builds the roots detached and then hands them to the
 * engine one by one. The mutex guards the directory and the cache and is not held while reading or
 * building.
 */
#include "platform/engine/resources.h"

#include <map>
#include <memory>
#include <mutex>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_build.h"
#include "platform/engine/scene_file.h"

namespace engine {
namespace {
struct State {
  std::mutex mutex;
  std::filesystem::path dir = COACHLINE_ASSET_DIR "/prefabs";
  std::map<std::string, std::shared_ptr<const SceneDesc>, std::less<>> cache;
};
State& state() {
  static State s;
  return s;
}
}  // namespace

void setResourceDirectory(std::filesystem::path dir) {
  std::lock_guard lock(state().mutex);
  state().dir = std::move(dir);
  // Cached descriptions came from the old directory, where the same name may be a different
  // prefab.
  state().cache.clear();
}

std::filesystem::path resourceDirectory() {
  std::lock_guard lock(state().mutex);
  return state().dir;
}

SceneObject* instantiate(std::string_view name, SceneObject* parent, int siblingIndex) {
  std::shared_ptr<const SceneDesc> desc;
  {
    std::lock_guard lock(state().mutex);
    if (auto it = state().cache.find(name); it != state().cache.end()) desc = it->second;
  }
  std::string error;
  if (!desc) {
    if (name.find("..") != std::string_view::npos) {
      log("Resource \"" + std::string(name) + "\" is not a resource name");
      return nullptr;
    }
    auto fresh = std::make_shared<SceneDesc>();
    // resourceDirectory() locks the mutex itself, so it must be called while this function does
    // not hold it.
    std::filesystem::path dir = resourceDirectory();
    if (!readPrefabFile(dir / (std::string(name) + ".json"), SceneFileOptions{dir, nullptr},
                        fresh.get(), &error)) {
      log("Resource load failed: " + error);
      return nullptr;
    }
    desc = fresh;
    std::lock_guard lock(state().mutex);
    // If another call has cached the name meanwhile, emplace keeps that entry and this call goes
    // on with its own copy.
    state().cache.emplace(std::string(name), desc);
  }
  Engine& engine = Engine::current();
  std::vector<std::unique_ptr<SceneObject>> roots;
  if (!buildAll(engine, desc, &roots, &error)) {
    log("Resource load failed: " + error);
    return nullptr;
  }
  SceneObject* first = nullptr;
  for (auto& r : roots) {
    SceneObject& o = engine.adopt(std::move(r), parent, siblingIndex);
    if (!first) first = &o;
    // Keeps several roots in order: an index of 2 places three roots at 2, 3 and 4, while -1 stays
    // as it is for each.
    if (siblingIndex >= 0) ++siblingIndex;
  }
  return first;
}

}  // namespace engine
