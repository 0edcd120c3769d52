#pragma once
// Reads scene and prefab files (JSON) into checked descriptions. Safe on a worker thread.
//
// Scene file:  { "scene": "Name", "objects": [ OBJECT... ] }
// Prefab file: { "prefab": "name", "root": OBJECT }
// OBJECT: { "name", "tag", "shown", "position": [x,y,z], "rotation": [x,y,z] degrees or
//           [x,y,z,w], "scale", "components": [ { "type": "Class", "enabled": b, FIELD: v } ],
//           "children": [ OBJECT... ] }
//      or { "prefab": "dir/name", "name", "tag", "shown", "position", ...,
//           "overrides": { "Child/Path": { "shown": b, "Class": { FIELD: v } } } }  ("" = root)
// References: "/A/B" (object) or "/A/B:Class" (component); events:
//   [ { "object": "/A", "call": "Class.Operation", "arg": v } ]
// Strict JSON (json_tree.h): keys are taken in file order, and a key twice in one object is an
// error.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/json_limits.h"
#include "platform/engine/scene_desc.h"

namespace engine {

inline constexpr std::size_t kMaxSceneFileBytes = 16u << 20;
inline constexpr int kMaxPrefabNesting = 8;
// The largest level has a few thousand; a chain of prefab copies is refused long before it
// takes the machine's memory.
inline constexpr std::size_t kMaxSceneObjects = 200000;

struct SceneFileOptions {
  std::filesystem::path prefabDir;
  std::atomic<float>* progress = nullptr;  // 0..1 of the reading, if wanted
};

// False with one error line (file, object path, field) when the file is unusable.
bool readSceneFile(const std::filesystem::path& file, const SceneFileOptions& options,
                   SceneDesc* out, std::string* error);
bool readPrefabFile(const std::filesystem::path& file, const SceneFileOptions& options,
                    SceneDesc* out, std::string* error);
// For tests and tools: the same from text.
bool parseSceneText(const std::string& text, const std::string& fileName,
                    const SceneFileOptions& options, SceneDesc* out, std::string* error);
bool parsePrefabText(const std::string& text, const std::string& fileName,
                     const SceneFileOptions& options, SceneDesc* out, std::string* error);

}  // namespace engine
