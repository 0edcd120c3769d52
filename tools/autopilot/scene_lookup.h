#pragma once
// What the autopilot can see: objects by name anywhere in the scene, hidden ones included.
#include <string_view>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace autopilot {

engine::SceneObject* FindAnywhere(engine::SceneObject& root, std::string_view name);
engine::SceneObject* FindAnywhere(engine::Engine& engine, std::string_view name);

}  // namespace autopilot
