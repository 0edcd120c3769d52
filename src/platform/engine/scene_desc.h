#pragma once
// A scene or prefab file after parsing and checking against the type tables: plain data, made on
// any thread, turned into scene objects on the main thread.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/engine/field_kinds.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/value.h"

namespace engine {

struct PathRef {
  std::string path;  // "/A/B" from the scene root, or from the prefab root inside a prefab
  std::string type;  // the ":Type" part, may be empty
  int context = -1;  // index of the prefab root object the path starts from; -1: the scene
};

struct BindingDesc {
  PathRef target;
  const TypeInfo* type = nullptr;
  const OperationInfo* operation = nullptr;
  Value arg;
};

struct FieldDesc {
  const FieldInfo* field = nullptr;
  FieldValue plain;                   // kinds without references
  std::vector<PathRef> refs;          // object / component references
  std::vector<BindingDesc> bindings;  // events
  std::string where;                  // "file: /Obj: Type.field" for error lines
};

struct ComponentDesc {
  const TypeInfo* type = nullptr;
  bool enabled = true;
  std::vector<FieldDesc> fields;
};

struct ObjectDesc {
  std::string name;
  std::string tag = "Untagged";
  bool shown = true;
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 scale{1.f};
  int parent = -1;   // index in SceneDesc::objects, -1 for a root
  int context = -1;  // index of the prefab root this object came from, -1 for the scene's own
  std::vector<ComponentDesc> components;
};

struct SceneDesc {
  std::string name;
  std::string file;
  std::vector<ObjectDesc> objects;  // pre-order: a parent comes before its children
};

}  // namespace engine
