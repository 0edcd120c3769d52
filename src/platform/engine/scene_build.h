#pragma once
// Turns a checked description into detached scene objects, a slice at a time, with hooks held
// until the engine adopts the result. References are resolved once every object exists.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene_desc.h"

namespace engine {

class Engine;
class SceneObject;

class SceneBuild {
 public:
  SceneBuild(Engine& engine, std::shared_ptr<const SceneDesc> desc);

  // Builds up to `maxObjects` more objects; resolves references when all exist. Returns true
  // when finished; false with `error` set when a reference cannot be resolved.
  bool step(std::size_t maxObjects, std::string* error);
  bool finished() const { return finished_; }
  float progress() const;  // 0..1
  std::vector<std::unique_ptr<SceneObject>> takeRoots();
  std::size_t objectCount() const;

 private:
  SceneObject* resolveObject(const PathRef& ref, std::string* problem) const;
  bool resolve(std::string* error);

  Engine& engine_;
  std::shared_ptr<const SceneDesc> desc_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<SceneObject*> built_;
  std::vector<std::vector<Component*>> components_;
  bool finished_ = false;
};

// One-shot: builds the whole description; false with `error` on a dangling reference.
bool buildAll(Engine& engine, std::shared_ptr<const SceneDesc> desc,
              std::vector<std::unique_ptr<SceneObject>>* roots, std::string* error);

}  // namespace engine
