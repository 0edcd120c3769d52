#pragma once
// Loadable resources: named prefabs under assets/prefabs, instantiated under a parent.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class SceneObject;

void setResourceDirectory(std::filesystem::path dir);
std::filesystem::path resourceDirectory();

// Builds the prefab NAME (assets/prefabs/NAME.json) as the child of `parent` (a root when null)
// at `siblingIndex` (-1: last). Its hooks run at once. Null, with one log line, on a bad file.
SceneObject* instantiate(std::string_view name, SceneObject* parent = nullptr,
                         int siblingIndex = -1);

}  // namespace engine
