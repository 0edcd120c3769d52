#include "platform/engine/scene_file.h"

#include <cmath>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/engine/file_layer.h"
#include "platform/engine/json_limits.h"

namespace engine {
namespace {

// A refusal is one log line, whatever bytes the file's names held.
std::string oneLine(const std::string& message) {
  static const char* const kHex = "0123456789abcdef";
  std::string out;
  out.reserve(message.size());
  for (const char c : message) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (u < 0x20 || u == 0x7f) {
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  return out;
}

using json = nlohmann::json;

struct Failure {
  std::string message;
};

bool readText(const std::filesystem::path& file, std::string* text, std::string* error) {
  if (auto ec = readRegularFile(file, kMaxSceneFileBytes, text)) {
    if (ec == FileError::TooLarge)
      *error = file.string() + ": larger than the " + std::to_string(kMaxSceneFileBytes) +
               " bytes a scene file may have";
    else
      *error = "cannot read " + file.string() + ": " + ec.message();
    return false;
  }
  return true;
}

// Parsed prefab files by path, each with the text it was parsed from. Loads run on worker
// threads too, hence the lock; documents are shared read-only.
class ParsedPrefabs {
 public:
  std::shared_ptr<const json> find(const std::string& path, const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = kept_.find(path);
    return it != kept_.end() && it->second.text == text ? it->second.doc : nullptr;
  }
  void keep(const std::string& path, std::string text, std::shared_ptr<const json> doc) {
    std::lock_guard<std::mutex> lock(mutex_);
    kept_[path] = Kept{std::move(text), std::move(doc)};
  }

 private:
  struct Kept {
    std::string text;
    std::shared_ptr<const json> doc;
  };
  std::mutex mutex_;
  std::map<std::string, Kept> kept_;
};

ParsedPrefabs& parsedPrefabs() {
  static ParsedPrefabs prefabs;
  return prefabs;
}

// Every error of the JSON library ends here as one line, whatever it throws.
bool parseJson(const std::string& text, const std::string& fileName, json* out,
               std::string* error) {
  if (nestedDeeperThan(text)) {
    *error = fileName + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return false;
  }
  try {
    *out = json::parse(text);
    return true;
  } catch (const json::parse_error& e) {
    *error = fileName + ": bad JSON at byte " + std::to_string(e.byte) + ": " + e.what();
  } catch (const json::exception& e) {
    *error = fileName + ": bad JSON: " + e.what();
  }
  return false;
}

class Reader {
 public:
  Reader(const SceneFileOptions& options, SceneDesc& out) : options_(options), out_(out) {}

  void readScene(const json& doc, const std::string& file) {
    file_ = file;
    if (!doc.is_object()) fail("", "the file must hold an object");
    for (auto& [key, v] : doc.items())
      if (key != "scene" && key != "objects") fail("", "unknown key \"" + key + "\"");
    if (doc.contains("scene")) {
      if (!doc["scene"].is_string()) fail("", "scene: expected a text");
      out_.name = doc["scene"].get<std::string>();
    }
    static const json kNoObjects = json::array();
    const json& objects = doc.contains("objects") ? doc["objects"] : kNoObjects;  // no copy
    if (!objects.is_array()) fail("", "\"objects\" must be an array");
    total_ = std::max<std::size_t>(1, objects.size());
    for (const json& o : objects) {
      readObject(o, -1, "", -1, 0);
      ++done_;
      report();
    }
  }

  void readPrefabRoot(const json& doc, const std::string& file) {
    file_ = file;
    if (!doc.is_object() || !doc.contains("root"))
      fail("", "a prefab file holds { \"prefab\", \"root\" }");
    for (auto& [key, v] : doc.items())
      if (key != "prefab" && key != "root") fail("", "unknown key \"" + key + "\"");
    // The prefab's own references start at its root, object 0.
    readObject(doc["root"], -1, "", 0, 0);
  }

 private:
  [[noreturn]] void fail(const std::string& where, const std::string& what) {
    std::string msg = file_;
    if (!where.empty()) msg += ": " + where;
    throw Failure{msg + ": " + what};
  }

  void report() {
    if (options_.progress)
      options_.progress->store(0.3f + 0.7f * static_cast<float>(done_) / total_);
  }

  // Also false for integers that fit only after wrapping (a huge unsigned reads as -1).
  static bool fitsInt(const json& v) {
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= INT32_MAX;
    return v.is_number_integer() && v.get<std::int64_t>() >= INT32_MIN &&
           v.get<std::int64_t>() <= INT32_MAX;
  }

  // Checked as a double first: converting one past a float's range is undefined.
  float number(const json& v, const std::string& where, const std::string& what) {
    if (!v.is_number()) fail(where, what + ": expected a number");
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
      fail(where, what + ": " + v.dump() + " is out of range for a float");
    return static_cast<float>(d);
  }

  glm::vec3 vec3(const json& v, const std::string& where, const std::string& what) {
    if (!v.is_array() || v.size() != 3) fail(where, what + ": expected an array of 3 numbers");
    return {number(v[0], where, what), number(v[1], where, what), number(v[2], where, what)};
  }

  glm::quat rotation(const json& v, const std::string& where, const std::string& what) {
    if (v.is_array() && v.size() == 3) return glm::quat(glm::radians(vec3(v, where, what)));
    if (v.is_array() && v.size() == 4)
      return glm::normalize(glm::quat(number(v[3], where, what), number(v[0], where, what),
                                      number(v[1], where, what), number(v[2], where, what)));
    fail(where, what + ": expected 3 angles in degrees or a quaternion [x, y, z, w]");
  }

  // Object-level keys shared by plain objects, prefab instances and overrides.
  bool applyObjectKey(ObjectDesc& d, const std::string& key, const json& v,
                      const std::string& where) {
    if (key == "name") {
      if (!v.is_string()) fail(where, "name: expected a text");
      d.name = v.get<std::string>();
    } else if (key == "tag") {
      if (!v.is_string()) fail(where, "tag: expected a text");
      d.tag = v.get<std::string>();
    } else if (key == "shown") {
      if (!v.is_boolean()) fail(where, "shown: expected true or false");
      d.shown = v.get<bool>();
    } else if (key == "position") {
      d.position = vec3(v, where, "position");
    } else if (key == "rotation") {
      d.rotation = rotation(v, where, "rotation");
    } else if (key == "scale") {
      d.scale = vec3(v, where, "scale");
    } else {
      return false;
    }
    return true;
  }

  void readObject(const json& o, int parent, const std::string& parentPath, int context,
                  int prefabDepth) {
    if (!o.is_object()) fail(parentPath, "an object entry must be a JSON object");
    if (o.contains("prefab")) {
      readPrefabInstance(o, parent, parentPath, context, prefabDepth);
      return;
    }
    ObjectDesc d;
    d.parent = parent;
    d.context = context;
    std::string name = o.contains("name") && o["name"].is_string() ? o["name"].get<std::string>()
                                                                   : std::string("Object");
    std::string where = parentPath + "/" + name;
    for (auto& [key, v] : o.items()) {
      if (applyObjectKey(d, key, v, where) || key == "components" || key == "children") continue;
      fail(where, "unknown key \"" + key + "\"");
    }
    d.name = name;
    if (o.contains("components")) {
      const json& comps = o["components"];
      if (!comps.is_array()) fail(where, "components: expected an array");
      for (const json& c : comps) d.components.push_back(readComponent(c, where, context));
    }
    int index = static_cast<int>(out_.objects.size());
    if (out_.objects.size() >= kMaxSceneObjects)
      fail(where, "the load would build more than " + std::to_string(kMaxSceneObjects) +
                      " objects (prefabs copied too many times?)");
    out_.objects.push_back(std::move(d));
    if (o.contains("children")) {
      const json& kids = o["children"];
      if (!kids.is_array()) fail(where, "children: expected an array");
      for (const json& k : kids) readObject(k, index, where, context, prefabDepth);
    }
  }

  void readPrefabInstance(const json& o, int parent, const std::string& parentPath, int context,
                          int prefabDepth) {
    if (!o["prefab"].is_string()) fail(parentPath, "prefab: expected a resource name");
    std::string name = o["prefab"].get<std::string>();
    std::string where =
        parentPath + "/" +
        (o.contains("name") && o["name"].is_string() ? o["name"].get<std::string>() : name);
    if (prefabDepth >= kMaxPrefabNesting)
      fail(where, "prefabs nested more than " + std::to_string(kMaxPrefabNesting) +
                      " deep (does \"" + name + "\" include itself?)");
    if (name.find("..") != std::string::npos || (!name.empty() && name.front() == '/'))
      fail(where, "prefab: \"" + name + "\" is not a resource name");
    std::filesystem::path file = options_.prefabDir / (name + ".json");
    const json& doc = prefabDocument(name, file, where);

    int root = static_cast<int>(out_.objects.size());
    std::string savedFile = file_;
    file_ = file.string();
    // The prefab's own references start at its root.
    readObject(doc["root"], parent, parentPath, root, prefabDepth + 1);
    file_ = savedFile;

    ObjectDesc& r = out_.objects[root];
    for (auto& [key, v] : o.items()) {
      if (key == "prefab" || key == "overrides") continue;
      if (!applyObjectKey(r, key, v, where)) fail(where, "unknown key \"" + key + "\"");
    }
    if (o.contains("overrides")) applyOverrides(o["overrides"], root, where, context);
  }

  // Each prefab file is read once per load, however many instances it has, and parsed only when
  // its text differs from the last parse of it: every level uses the same buses and HUD.
  const json& prefabDocument(const std::string& name, const std::filesystem::path& file,
                             const std::string& where) {
    if (auto it = prefabs_.find(name); it != prefabs_.end()) return *it->second;
    std::string text, err;
    if (!readText(file, &text, &err)) fail(where, "prefab \"" + name + "\": " + err);
    std::shared_ptr<const json> doc = parsedPrefabs().find(file.string(), text);
    if (!doc) {
      auto fresh = std::make_shared<json>();
      if (!parseJson(text, file.string(), fresh.get(), &err)) throw Failure{err};
      if (!fresh->is_object() || !fresh->contains("root"))
        throw Failure{file.string() + ": a prefab file holds { \"prefab\", \"root\" }"};
      doc = fresh;
      parsedPrefabs().keep(file.string(), std::move(text), doc);
    }
    return *prefabs_.emplace(name, std::move(doc)).first->second;
  }

  int findInSubtree(int root, const std::string& relPath) {
    int at = root;
    std::string_view rest = relPath;
    while (!rest.empty()) {
      std::size_t slash = rest.find('/');
      std::string_view part = rest.substr(0, slash);
      int found = -1;
      for (int i = at + 1; i < static_cast<int>(out_.objects.size()); ++i)
        if (out_.objects[i].parent == at && out_.objects[i].name == part) {
          found = i;
          break;
        }
      if (found < 0) return -1;
      at = found;
      rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    return at;
  }

  void applyOverrides(const json& overrides, int root, const std::string& where, int context) {
    if (!overrides.is_object()) fail(where, "overrides: expected an object");
    for (auto& [path, body] : overrides.items()) {
      std::string at = where + (path.empty() ? "" : "/" + path);
      int target = findInSubtree(root, path);
      if (target < 0) fail(where, "overrides: the prefab has no object \"" + path + "\"");
      if (!body.is_object()) fail(at, "an override must be an object");
      for (auto& [key, v] : body.items()) {
        ObjectDesc& d = out_.objects[target];
        if (applyObjectKey(d, key, v, at)) continue;
        ComponentDesc* comp = nullptr;
        for (ComponentDesc& c : d.components)
          if (c.type->name == key) comp = &c;
        if (!comp) fail(at, "overrides: the object has no component " + key);
        if (!v.is_object()) fail(at, key + ": an override must be an object of fields");
        for (auto& [fname, fv] : v.items()) {
          if (fname == "enabled") {
            if (!fv.is_boolean()) fail(at, key + ".enabled: expected true or false");
            comp->enabled = fv.get<bool>();
            continue;
          }
          // Overrides are written in the scene: their paths start at the scene root.
          comp->fields.push_back(readField(*comp->type, fname, fv, at, context));
        }
      }
    }
  }

  ComponentDesc readComponent(const json& c, const std::string& where, int context) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
      fail(where, "a component needs a \"type\"");
    std::string typeName = c["type"].get<std::string>();
    const TypeInfo* type = findType(typeName);
    if (!type) fail(where, "unknown component type " + typeName);
    if (!type->make) fail(where, typeName + " cannot be placed in a scene");
    ComponentDesc d;
    d.type = type;
    for (auto& [key, v] : c.items()) {
      if (key == "type") continue;
      if (key == "enabled") {
        if (!v.is_boolean()) fail(where, typeName + ".enabled: expected true or false");
        d.enabled = v.get<bool>();
        continue;
      }
      d.fields.push_back(readField(*type, key, v, where, context));
    }
    return d;
  }

  PathRef readPath(const json& v, const std::string& where, const std::string& what, int context) {
    if (!v.is_string()) fail(where, what + ": expected a path like \"/Object/Child\"");
    std::string s = v.get<std::string>();
    if (s.empty() || s.front() != '/') fail(where, what + ": \"" + s + "\" must start with /");
    PathRef r;
    r.context = context;
    std::size_t colon = s.rfind(':');
    if (colon != std::string::npos) {
      r.type = s.substr(colon + 1);
      s.resize(colon);
      if (!findType(r.type)) fail(where, what + ": unknown component type " + r.type);
    }
    r.path = s;
    return r;
  }

  FieldDesc readField(const TypeInfo& type, const std::string& name, const json& v,
                      const std::string& where, int context) {
    const FieldInfo* f = type.findField(name);
    std::string what = type.name + "." + name;
    if (!f) fail(where, "unknown field " + what);
    FieldDesc d;
    d.field = f;
    d.where = file_ + ": " + where + ": " + what;
    auto expect = [&](bool ok) {
      if (!ok) fail(where, what + ": expected " + fieldKindName(f->kind));
    };
    auto numbers = [&](std::size_t n) {
      expect(v.is_array() && v.size() == n);
      std::vector<float> out;
      for (const json& x : v) {
        expect(x.is_number());
        out.push_back(number(x, where, what));
      }
      return out;
    };
    switch (f->kind) {
      case FieldKind::Bool:
        expect(v.is_boolean());
        d.plain = v.get<bool>();
        break;
      case FieldKind::Int:
        expect(fitsInt(v));
        d.plain = v.get<int>();
        break;
      case FieldKind::Float:
        d.plain = number(v, where, what);
        break;
      case FieldKind::String:
        expect(v.is_string());
        d.plain = v.get<std::string>();
        break;
      case FieldKind::Vec2: {
        auto n = numbers(2);
        d.plain = glm::vec2(n[0], n[1]);
        break;
      }
      case FieldKind::Vec3: {
        auto n = numbers(3);
        d.plain = glm::vec3(n[0], n[1], n[2]);
        break;
      }
      case FieldKind::Vec4: {
        auto n = numbers(4);
        d.plain = glm::vec4(n[0], n[1], n[2], n[3]);
        break;
      }
      case FieldKind::Quat:
        d.plain = rotation(v, where, what);
        break;
      case FieldKind::StringList: {
        expect(v.is_array());
        std::vector<std::string> out;
        for (const json& x : v) {
          expect(x.is_string());
          out.push_back(x.get<std::string>());
        }
        d.plain = out;
        break;
      }
      case FieldKind::IntList: {
        expect(v.is_array());
        std::vector<int> out;
        for (const json& x : v) {
          expect(fitsInt(x));
          out.push_back(x.get<int>());
        }
        d.plain = out;
        break;
      }
      case FieldKind::FloatList: {
        expect(v.is_array());
        std::vector<float> out;
        for (const json& x : v) {
          expect(x.is_number());
          out.push_back(number(x, where, what));
        }
        d.plain = out;
        break;
      }
      case FieldKind::ObjectRef:
      case FieldKind::ComponentRef:
        if (v.is_null()) break;  // explicitly empty
        d.refs.push_back(readPath(v, where, what, context));
        break;
      case FieldKind::ObjectRefList:
      case FieldKind::ComponentRefList:
        expect(v.is_array());
        for (const json& x : v) d.refs.push_back(readPath(x, where, what, context));
        break;
      case FieldKind::Event:
        expect(v.is_array());
        for (const json& b : v) d.bindings.push_back(readBinding(b, where, what, context));
        break;
    }
    return d;
  }

  BindingDesc readBinding(const json& b, const std::string& where, const std::string& what,
                          int context) {
    if (!b.is_object() || !b.contains("object") || !b.contains("call") || !b["call"].is_string())
      fail(where, what + ": a binding is { \"object\": \"/Path\", \"call\": \"Class.Operation\" }");
    for (auto& [key, v] : b.items())
      if (key != "object" && key != "call" && key != "arg")
        fail(where, what + ": unknown binding key \"" + key + "\"");
    BindingDesc d;
    d.target = readPath(b["object"], where, what, context);
    std::string call = b["call"].get<std::string>();
    std::size_t dot = call.find('.');
    if (dot == std::string::npos)
      fail(where, what + ": call \"" + call + "\" must be Class.Operation");
    std::string typeName = call.substr(0, dot), opName = call.substr(dot + 1);
    d.type = findType(typeName);
    if (!d.type) fail(where, what + ": unknown component type " + typeName);
    d.operation = d.type->findOperation(opName);
    if (!d.operation) fail(where, what + ": " + typeName + " has no operation " + opName);
    if (b.contains("arg")) {
      const json& a = b["arg"];
      if (a.is_boolean())
        d.arg = Value(a.get<bool>());
      else if (fitsInt(a))
        d.arg = Value(a.get<int>());
      else if (a.is_number())
        d.arg = Value(number(a, where, what + ": arg"));
      else if (a.is_string())
        d.arg = Value(a.get<std::string>());
      else
        fail(where, what + ": arg must be a bool, number or text");
    }
    bool fits = false;
    switch (d.operation->arg) {
      case ArgKind::None:
        fits = d.arg.empty();
        break;
      case ArgKind::Bool:
        fits = std::holds_alternative<bool>(d.arg.v);
        break;
      case ArgKind::Int:
        fits = std::holds_alternative<int>(d.arg.v);
        break;
      case ArgKind::Float:
        fits = std::holds_alternative<float>(d.arg.v) || std::holds_alternative<int>(d.arg.v);
        break;
      case ArgKind::String:
        fits = std::holds_alternative<std::string>(d.arg.v);
        break;
    }
    if (!fits) fail(where, what + ": " + call + " does not take the arg " + d.arg.describe());
    return d;
  }

  const SceneFileOptions& options_;
  SceneDesc& out_;
  std::string file_;
  std::map<std::string, std::shared_ptr<const json>> prefabs_;
  std::size_t total_ = 1;
  std::size_t done_ = 0;
};

bool parseDoc(const std::string& text, const std::string& fileName, const SceneFileOptions& options,
              SceneDesc* out, std::string* error, bool prefab) {
  json doc;
  if (!parseJson(text, fileName, &doc, error)) return false;
  if (options.progress) options.progress->store(0.3f);
  *out = SceneDesc{};
  out->file = fileName;
  try {
    Reader r(options, *out);
    if (prefab)
      r.readPrefabRoot(doc, fileName);
    else
      r.readScene(doc, fileName);
  } catch (const Failure& f) {
    *error = oneLine(f.message);
    return false;
  } catch (const json::exception& e) {
    *error = oneLine(fileName + ": " + e.what());
    return false;
  }
  return true;
}

}  // namespace

bool parseSceneText(const std::string& text, const std::string& fileName,
                    const SceneFileOptions& options, SceneDesc* out, std::string* error) {
  return parseDoc(text, fileName, options, out, error, false);
}

bool parsePrefabText(const std::string& text, const std::string& fileName,
                     const SceneFileOptions& options, SceneDesc* out, std::string* error) {
  return parseDoc(text, fileName, options, out, error, true);
}

bool readSceneFile(const std::filesystem::path& file, const SceneFileOptions& options,
                   SceneDesc* out, std::string* error) {
  std::string text;
  if (!readText(file, &text, error)) return false;
  if (options.progress) options.progress->store(0.1f);
  return parseDoc(text, file.string(), options, out, error, false);
}

bool readPrefabFile(const std::filesystem::path& file, const SceneFileOptions& options,
                    SceneDesc* out, std::string* error) {
  std::string text;
  if (!readText(file, &text, error)) return false;
  return parseDoc(text, file.string(), options, out, error, true);
}

}  // namespace engine
