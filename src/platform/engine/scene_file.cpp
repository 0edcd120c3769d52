/*
 * Reads scene and prefab files into a flat SceneDesc, checking keys, component types, fields and
 * operations against the type tables on the way. The text becomes a JsonTree, then a Reader walks
 * it, appending each object before its children and splicing every prefab instance in place before
 * its overrides are applied. References stay paths here; whether their objects exist is not
 * checked. The first problem throws a Failure, which parseDoc turns into a one-line error and a
 * false result. Parsed prefabs are shared between loads through one locked cache.
 */
#include "platform/engine/scene_file.h"

#include <cmath>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>

#include "platform/engine/file_layer.h"
#include "platform/engine/json_limits.h"
#include "platform/engine/json_tree.h"

namespace engine {
namespace {

// A refusal is one log line, whatever bytes the file's names held.
std::string oneLine(const std::string& message) {
  static const char* const kHex = "0123456789abcdef";
  std::string out;
  out.reserve(message.size());
  for (const char c : message) {
    // Where char is signed, bytes above 0x7f are negative and would pass the test for control
    // characters; the cast lets UTF-8 text through unchanged.
    const auto u = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (u < 0x20 || u == 0x7f) {
      // High half first: the byte 0x1b comes out as the four characters \x1b.
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  return out;
}

using json = JsonNode;

// Thrown while a Reader works and caught in parseDoc, so it never leaves this file. The message
// may still hold raw control characters; parseDoc escapes them.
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

// Parsed prefab files by path; each document holds the text it was parsed from. Loads run on
// worker threads too, hence the lock; documents are shared read-only.
class ParsedPrefabs {
 public:
  // A hit needs both the same path and the same text, so an edited file misses and is parsed
  // again.
  std::shared_ptr<const JsonTree> find(const std::string& path, const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = kept_.find(path);
    return it != kept_.end() && it->second->source() == text ? it->second : nullptr;
  }
  void keep(const std::string& path, std::shared_ptr<const JsonTree> doc) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Replaces an older parse of the same path. A load still using the old tree keeps it alive
    // through its own shared_ptr. Two threads that miss together both parse, and the later one's
    // tree stays.
    kept_[path] = std::move(doc);
  }

 private:
  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const JsonTree>> kept_;
};

// The language makes the first initialisation of a local static thread-safe, so loads on several
// threads may arrive here together.
ParsedPrefabs& parsedPrefabs() {
  static ParsedPrefabs prefabs;
  return prefabs;
}

std::unique_ptr<const JsonTree> parseJson(std::string text, const std::string& fileName,
                                          std::string* error) {
  bool tooDeep = false;
  std::string why;
  auto doc = JsonTree::parse(std::move(text), kMaxJsonDepth, &why, &tooDeep);
  // The reason may quote the file's own texts, newlines and all: it must stay one line.
  if (!doc)
    *error = oneLine(tooDeep ? fileName + ": nested deeper than " + std::to_string(kMaxJsonDepth) +
                                   " levels"
                             : fileName + ": bad JSON " + why);
  return doc;
}

// Fills `out_` from one document. Through the methods run `where`, the path of the object being
// read, for error lines, and `context`, the index of the prefab root that reference paths start
// from, or -1 for the scene. `file_` names the file whose text is being read at the moment, so it
// changes while a prefab is spliced in.
class Reader {
 public:
  Reader(const SceneFileOptions& options, SceneDesc& out) : options_(options), out_(out) {}

  void readScene(const json& doc, const std::string& file) {
    file_ = file;
    if (!doc.isObject()) fail("", "the file must hold an object");
    // Only noted in the loop and read after it, so "scene" and "objects" may come in either order.
    const json* objects = nullptr;
    for (const json& v : doc) {
      if (v.key() == "scene") {
        if (!v.isString()) fail("", "scene: expected a text");
        out_.name = v.str();
      } else if (v.key() == "objects") {
        objects = &v;
      } else {
        fail("", "unknown key \"" + std::string(v.key()) + "\"");
      }
    }
    // A scene without "objects" is valid and has none.
    if (!objects) return;
    if (!objects->isArray()) fail("", "\"objects\" must be an array");
    total_ = std::max<std::size_t>(1, objects->size());
    for (const json& o : *objects) {
      readObject(o, -1, "", -1, 0);
      ++done_;
      report();
    }
  }

  void readPrefabRoot(const json& doc, const std::string& file) {
    file_ = file;
    // Only "root" is required; a "prefab" key is allowed and its value is not read.
    if (!doc.isObject() || !doc.contains("root"))
      fail("", "a prefab file holds { \"prefab\", \"root\" }");
    for (const json& v : doc)
      if (v.key() != "prefab" && v.key() != "root")
        fail("", "unknown key \"" + std::string(v.key()) + "\"");
    // The prefab's own references start at its root, object 0.
    readObject(*doc.find("root"), -1, "", 0, 0);
  }

 private:
  // Being noreturn lets callers go on as if their check had passed, and lets rotation() end
  // without a return value.
  [[noreturn]] void fail(const std::string& where, const std::string& what) {
    std::string msg = file_;
    if (!where.empty()) msg += ": " + where;
    throw Failure{msg + ": " + what};
  }

  void report() {
    // Parsing has used up the first 0.3. The rest is shared out over top-level entries, whatever
    // their size: with 4 entries, the first one done stores 0.3 + 0.7 * 1 / 4 = 0.475.
    if (options_.progress)
      options_.progress->store(0.3f + 0.7f * static_cast<float>(done_) / total_);
  }

  // The way a number is written matters: 3 passes, while 3.0 and 3e0 are not integral and are
  // refused. So is 2147483648, one past INT32_MAX.
  static bool fitsInt(const json& v) {
    return v.isIntegral() && v.integer() >= INT32_MIN && v.integer() <= INT32_MAX;
  }

  // Checked as a double first: converting one past a float's range is undefined.
  float number(const json& v, const std::string& where, const std::string& what) {
    if (!v.isNumber()) fail(where, what + ": expected a number");
    const double d = v.number();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
      fail(where, what + ": " + v.numberText() + " is out of range for a float");
    return static_cast<float>(d);
  }

  // An array's numbers, in order, into `out`: the caller has checked its size.
  void numbers(const json& v, const std::string& where, const std::string& what, float* out) {
    for (const json& x : v) *out++ = number(x, where, what);
  }

  glm::vec3 vec3(const json& v, const std::string& where, const std::string& what) {
    if (!v.isArray() || v.size() != 3) fail(where, what + ": expected an array of 3 numbers");
    float n[3];
    numbers(v, where, what, n);
    return {n[0], n[1], n[2]};
  }

  glm::quat rotation(const json& v, const std::string& where, const std::string& what) {
    if (v.isArray() && v.size() == 3) return glm::quat(glm::radians(vec3(v, where, what)));
    if (v.isArray() && v.size() == 4) {
      float n[4];
      numbers(v, where, what, n);
      // The file puts w last and the glm constructor takes it first: [0, 0, 0, 1] becomes quat(1,
      // 0, 0, 0), no rotation. Normalizing lets a file give a quaternion of another length, so [0,
      // 0, 0, 2] means the same.
      return glm::normalize(glm::quat(n[3], n[0], n[1], n[2]));
    }
    fail(where, what + ": expected 3 angles in degrees or a quaternion [x, y, z, w]");
  }

  // Object-level keys shared by plain objects, prefab instances and overrides.
  bool applyObjectKey(ObjectDesc& d, std::string_view key, const json& v,
                      const std::string& where) {
    // Returns false for a key it does not know, leaving the caller to try its own keys or refuse;
    // a known key with a bad value fails at once. Only the key given is written, so an instance or
    // an override can change one property and keep the prefab's others.
    if (key == "name") {
      if (!v.isString()) fail(where, "name: expected a text");
      d.name = v.str();
    } else if (key == "tag") {
      if (!v.isString()) fail(where, "tag: expected a text");
      d.tag = v.str();
    } else if (key == "shown") {
      if (!v.isBool()) fail(where, "shown: expected true or false");
      d.shown = v.boolean();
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

  // Appends one entry and everything under it. `parent` is an index into out_.objects, -1 for a
  // root. `prefabDepth` goes up only on entering a prefab, not on going down to a child.
  void readObject(const json& o, int parent, const std::string& parentPath, int context,
                  int prefabDepth) {
    if (!o.isObject()) fail(parentPath, "an object entry must be a JSON object");
    if (o.contains("prefab")) {
      readPrefabInstance(o, parent, parentPath, context, prefabDepth);
      return;
    }
    ObjectDesc d;
    d.parent = parent;
    d.context = context;
    const json* nameNode = o.find("name");
    // Needed before the loop because error lines quote it. A name that is not a text falls back to
    // "Object" here just for that line: applyObjectKey then refuses it.
    std::string name = nameNode && nameNode->isString() ? nameNode->str() : std::string("Object");
    std::string where = parentPath + "/" + name;
    const json* comps = nullptr;
    const json* kids = nullptr;
    for (const json& v : o) {
      if (v.key() == "components")
        comps = &v;
      else if (v.key() == "children")
        kids = &v;
      else if (!applyObjectKey(d, v.key(), v, where))
        fail(where, "unknown key \"" + std::string(v.key()) + "\"");
    }
    // Makes a difference when the entry has no "name": the object is then called "Object", and
    // override paths find it by that name.
    d.name = name;
    if (comps) {
      if (!comps->isArray()) fail(where, "components: expected an array");
      d.components.reserve(comps->size());
      for (const json& c : *comps) d.components.push_back(readComponent(c, where, context));
    }
    // An index and not a pointer, because reading the children grows the vector and may move its
    // elements. The object is appended before its children are read, which gives the parent-first
    // order findInSubtree relies on.
    int index = static_cast<int>(out_.objects.size());
    // Tested before each append, so copies made by prefabs count too: ten instances of a prefab
    // with ten objects use up 100.
    if (out_.objects.size() >= kMaxSceneObjects)
      fail(where, "the load would build more than " + std::to_string(kMaxSceneObjects) +
                      " objects (prefabs copied too many times?)");
    out_.objects.push_back(std::move(d));
    if (kids) {
      if (!kids->isArray()) fail(where, "children: expected an array");
      for (const json& k : *kids) readObject(k, index, where, context, prefabDepth);
    }
  }

  void readPrefabInstance(const json& o, int parent, const std::string& parentPath, int context,
                          int prefabDepth) {
    // Not null: readObject comes here only after finding the key.
    const json& prefab = *o.find("prefab");
    if (!prefab.isString()) fail(parentPath, "prefab: expected a resource name");
    std::string name = prefab.str();
    const json* nameNode = o.find("name");
    // Without a "name" key the error lines use the resource name, while the object itself keeps
    // the name its prefab's root has.
    std::string where =
        parentPath + "/" + (nameNode && nameNode->isString() ? nameNode->str() : name);
    // A prefab that includes itself would recurse without end. The depth counts instances inside
    // one another; instances side by side do not add to it.
    if (prefabDepth >= kMaxPrefabNesting)
      fail(where, "prefabs nested more than " + std::to_string(kMaxPrefabNesting) +
                      " deep (does \"" + name + "\" include itself?)");
    // Joining paths drops the left side when the right one is absolute, so a leading slash would
    // lose prefabDir. The ".." test is a plain text search: "a..b" is refused as well, while
    // "ui/button" passes.
    if (name.find("..") != std::string::npos || (!name.empty() && name.front() == '/'))
      fail(where, "prefab: \"" + name + "\" is not a resource name");
    std::filesystem::path file = options_.prefabDir / (name + ".json");
    const json& doc = prefabDocument(name, file, where);

    // The prefab's root will get the next free index: with 5 objects already there, it is object
    // 5. That holds even when the root is itself an instance of another prefab, as the first
    // object appended is still the root.
    int root = static_cast<int>(out_.objects.size());
    std::string savedFile = file_;
    file_ = file.string();
    // The prefab's own references start at its root.
    readObject(*doc.find("root"), parent, parentPath, root, prefabDepth + 1);
    // The instance's own keys and overrides are written in the outer file, so errors in them must
    // name that file again.
    file_ = savedFile;

    // Taken only now, since reading the prefab may have moved the vector's elements. Nothing below
    // appends objects, so the reference stays good.
    ObjectDesc& r = out_.objects[root];
    const json* overrides = nullptr;
    for (const json& v : o) {
      if (v.key() == "prefab") continue;
      if (v.key() == "overrides") {
        overrides = &v;
        continue;
      }
      if (!applyObjectKey(r, v.key(), v, where))
        fail(where, "unknown key \"" + std::string(v.key()) + "\"");
    }
    // Applied last, wherever the key stands in the entry: an override for the path "" wins over a
    // position or tag given on the instance itself.
    if (overrides) applyOverrides(*overrides, root, where, context);
  }

  // Each prefab file is read once per load, however many instances it has, and parsed only when
  // its text differs from the last parse of it: every level uses the same buses and HUD.
  const json& prefabDocument(const std::string& name, const std::filesystem::path& file,
                             const std::string& where) {
    // `prefabs_` saves the file read within one load, parsedPrefabs() the parse between loads. It
    // also holds a share of each tree for the Reader's lifetime, so the returned reference stays
    // valid when another load replaces the entry in the shared cache.
    if (auto it = prefabs_.find(name); it != prefabs_.end()) return it->second->root();
    std::string text, err;
    if (!readText(file, &text, &err)) fail(where, "prefab \"" + name + "\": " + err);
    std::shared_ptr<const JsonTree> doc = parsedPrefabs().find(file.string(), text);
    if (!doc) {
      doc = parseJson(std::move(text), file.string(), &err);
      // parseJson has already escaped this message. The second pass in parseDoc changes nothing,
      // because the escapes are made of printable characters only.
      if (!doc) throw Failure{err};
      // Tested before the tree is kept, so each cached tree has a "root" and readPrefabInstance
      // can dereference the result of find without a check.
      if (!doc->root().isObject() || !doc->root().contains("root"))
        throw Failure{file.string() + ": a prefab file holds { \"prefab\", \"root\" }"};
      parsedPrefabs().keep(file.string(), doc);
    }
    return prefabs_.emplace(name, std::move(doc)).first->second->root();
  }

  // Returns an index into out_.objects, or -1 when a part has no match; an empty path gives `root`
  // itself. A child stands after its parent in the array, so each search starts just past `at`.
  // For "A/B" under root 5, it takes the first later object named A with parent 5, say 7, then the
  // first B after that with parent 7.
  int findInSubtree(int root, std::string_view relPath) {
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
    if (!overrides.isObject()) fail(where, "overrides: expected an object");
    for (const json& body : overrides) {
      const std::string path(body.key());
      std::string at = where + (path.empty() ? "" : "/" + path);
      int target = findInSubtree(root, path);
      if (target < 0) fail(where, "overrides: the prefab has no object \"" + path + "\"");
      if (!body.isObject()) fail(at, "an override must be an object");
      for (const json& v : body) {
        const std::string key(v.key());
        ObjectDesc& d = out_.objects[target];
        // Object keys come first; whatever is left is taken for the name of a component type.
        if (applyObjectKey(d, key, v, at)) continue;
        ComponentDesc* comp = nullptr;
        // No break on a match: when the object has several components of one type, the last of
        // them takes the override.
        for (ComponentDesc& c : d.components)
          if (c.type->name == key) comp = &c;
        if (!comp) fail(at, "overrides: the object has no component " + key);
        if (!v.isObject()) fail(at, key + ": an override must be an object of fields");
        for (const json& fv : v) {
          if (fv.key() == "enabled") {
            if (!fv.isBool()) fail(at, key + ".enabled: expected true or false");
            comp->enabled = fv.boolean();
            continue;
          }
          // Overrides are written in the scene: their paths start at the scene root.
          comp->fields.push_back(readField(*comp->type, fv.key(), fv, at, context));
        }
      }
    }
  }

  ComponentDesc readComponent(const json& c, const std::string& where, int context) {
    const json* typeNode = c.find("type");
    if (!typeNode || !typeNode->isString()) fail(where, "a component needs a \"type\"");
    std::string typeName = typeNode->str();
    const TypeInfo* type = findType(typeName);
    if (!type) fail(where, "unknown component type " + typeName);
    // A type may be in the tables without a maker; it can then be looked up but not created from a
    // file.
    if (!type->make) fail(where, typeName + " cannot be placed in a scene");
    ComponentDesc d;
    d.type = type;
    // The "type" key has been found, so the size is at least 1 and the unsigned subtraction cannot
    // wrap.
    d.fields.reserve(c.size() - 1);
    for (const json& v : c) {
      if (v.key() == "type") continue;
      if (v.key() == "enabled") {
        if (!v.isBool()) fail(where, typeName + ".enabled: expected true or false");
        d.enabled = v.boolean();
        continue;
      }
      d.fields.push_back(readField(*type, v.key(), v, where, context));
    }
    return d;
  }

  PathRef readPath(const json& v, const std::string& where, const std::string& what, int context) {
    if (!v.isString()) fail(where, what + ": expected a path like \"/Object/Child\"");
    std::string s = v.str();
    if (s.empty() || s.front() != '/') fail(where, what + ": \"" + s + "\" must start with /");
    PathRef r;
    r.context = context;
    // Split at the last colon: "/Bus/Door:Lock" gives the path "/Bus/Door" and the type "Lock".
    // Without a colon the type stays empty. The type must be known already at this point, while
    // the object is looked for only once all of them are built.
    std::size_t colon = s.rfind(':');
    if (colon != std::string::npos) {
      r.type = s.substr(colon + 1);
      s.resize(colon);
      if (!findType(r.type)) fail(where, what + ": unknown component type " + r.type);
    }
    r.path = s;
    return r;
  }

  // The field's texts for error lines are made only when needed: most fields are plain numbers.
  FieldDesc readField(const TypeInfo& type, std::string_view name, const json& v,
                      const std::string& where, int context) {
    const FieldInfo* f = type.findField(name);
    auto what = [&] { return type.name + "." + std::string(name); };
    if (!f) fail(where, "unknown field " + what());
    FieldDesc d;
    d.field = f;
    auto expect = [&](bool ok) {
      if (!ok) fail(where, what() + ": expected " + fieldKindName(f->kind));
    };
    // Hides the member function of the same name and adds the size check which that one leaves to
    // its caller.
    auto numbers = [&](float* out, std::uint32_t n) {
      expect(v.isArray() && v.size() == n);
      for (const json& x : v) {
        expect(x.isNumber());
        *out++ = checkedFloat(x, where, what);
      }
    };
    // The kind decides which part of the result is filled: `plain` for values, `refs` for
    // references, `bindings` for events.
    switch (f->kind) {
      case FieldKind::Bool:
        expect(v.isBool());
        d.plain = v.boolean();
        break;
      case FieldKind::Int:
        expect(fitsInt(v));
        d.plain = static_cast<int>(v.integer());
        break;
      case FieldKind::Float:
        d.plain = checkedFloat(v, where, what);
        break;
      case FieldKind::String:
        expect(v.isString());
        d.plain = v.str();
        break;
      case FieldKind::Vec2: {
        float n[2];
        numbers(n, 2);
        d.plain = glm::vec2(n[0], n[1]);
        break;
      }
      case FieldKind::Vec3: {
        float n[3];
        numbers(n, 3);
        d.plain = glm::vec3(n[0], n[1], n[2]);
        break;
      }
      case FieldKind::Vec4: {
        float n[4];
        numbers(n, 4);
        d.plain = glm::vec4(n[0], n[1], n[2], n[3]);
        break;
      }
      case FieldKind::Quat:
        d.plain = rotation(v, where, what());
        break;
      case FieldKind::StringList: {
        expect(v.isArray());
        std::vector<std::string> out;
        out.reserve(v.size());
        for (const json& x : v) {
          expect(x.isString());
          out.push_back(x.str());
        }
        d.plain = std::move(out);
        break;
      }
      case FieldKind::IntList: {
        expect(v.isArray());
        std::vector<int> out;
        out.reserve(v.size());
        for (const json& x : v) {
          expect(fitsInt(x));
          out.push_back(static_cast<int>(x.integer()));
        }
        d.plain = std::move(out);
        break;
      }
      case FieldKind::FloatList: {
        expect(v.isArray());
        std::vector<float> out;
        out.reserve(v.size());
        for (const json& x : v) {
          expect(x.isNumber());
          out.push_back(checkedFloat(x, where, what));
        }
        d.plain = std::move(out);
        break;
      }
      case FieldKind::ObjectRef:
      case FieldKind::ComponentRef:
        // Kept with the field because references are resolved after this Reader is gone, and an
        // error then still has to name the file, object and field.
        d.where = file_ + ": " + where + ": " + what();
        // Leaves `refs` empty. In the list kinds below, null is no such shorthand: a null entry
        // fails in readPath.
        if (v.isNull()) break;  // explicitly empty
        d.refs.push_back(readPath(v, where, what(), context));
        break;
      case FieldKind::ObjectRefList:
      case FieldKind::ComponentRefList:
        expect(v.isArray());
        d.where = file_ + ": " + where + ": " + what();
        for (const json& x : v) d.refs.push_back(readPath(x, where, what(), context));
        break;
      case FieldKind::Event:
        expect(v.isArray());
        d.where = file_ + ": " + where + ": " + what();
        for (const json& b : v) d.bindings.push_back(readBinding(b, where, what(), context));
        break;
    }
    return d;
  }

  // Takes a callable so that the field's text is built only for a bad value. number() then repeats
  // the same tests and always throws, choosing the message: a text gives "expected a number",
  // while 1e39, a finite double beyond the float range, gives "out of range".
  template <typename What>
  float checkedFloat(const json& v, const std::string& where, const What& what) {
    if (v.isNumber()) {
      const double d = v.number();
      if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max())
        return static_cast<float>(d);
    }
    return number(v, where, what());
  }

  BindingDesc readBinding(const json& b, const std::string& where, const std::string& what,
                          int context) {
    const json* object = b.find("object");
    const json* callNode = b.find("call");
    // All the conditions share one message that shows the whole expected form. "arg" is the only
    // optional key.
    if (!b.isObject() || !object || !callNode || !callNode->isString())
      fail(where, what + ": a binding is { \"object\": \"/Path\", \"call\": \"Class.Operation\" }");
    for (const json& v : b)
      if (v.key() != "object" && v.key() != "call" && v.key() != "arg")
        fail(where, what + ": unknown binding key \"" + std::string(v.key()) + "\"");
    BindingDesc d;
    d.target = readPath(*object, where, what, context);
    std::string call = callNode->str();
    // Split at the first dot: "Door.Open" gives the type Door and the operation Open, and a
    // further dot would belong to the operation's name.
    std::size_t dot = call.find('.');
    if (dot == std::string::npos)
      fail(where, what + ": call \"" + call + "\" must be Class.Operation");
    std::string typeName = call.substr(0, dot), opName = call.substr(dot + 1);
    d.type = findType(typeName);
    if (!d.type) fail(where, what + ": unknown component type " + typeName);
    d.operation = d.type->findOperation(opName);
    if (!d.operation) fail(where, what + ": " + typeName + " has no operation " + opName);
    // The JSON form picks the type of the value: 3 becomes an int, 3.0 and 3.5 floats, and so does
    // 3000000000, which does not fit in 32 bits. The int test must come before isNumber, or whole
    // numbers would all become floats and Int operations would refuse them.
    if (const json* arg = b.find("arg")) {
      const json& a = *arg;
      if (a.isBool())
        d.arg = Value(a.boolean());
      else if (fitsInt(a))
        d.arg = Value(static_cast<int>(a.integer()));
      else if (a.isNumber())
        d.arg = Value(number(a, where, what + ": arg"));
      else if (a.isString())
        d.arg = Value(a.str());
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
        // A whole number may be given to a Float operation, but it stays an int in the binding.
        // The reverse is refused: 3.0 does not fit an Int operation.
        fits = std::holds_alternative<float>(d.arg.v) || std::holds_alternative<int>(d.arg.v);
        break;
      case ArgKind::String:
        fits = std::holds_alternative<std::string>(d.arg.v);
        break;
    }
    if (!fits) fail(where, what + ": " + call + " does not take the arg " + d.arg.describe());
    return d;
  }

  // References, so the options and the description must outlive the Reader; parseDoc keeps it as a
  // local.
  const SceneFileOptions& options_;
  SceneDesc& out_;
  std::string file_;
  // Keyed by the resource name as written, while the shared cache goes by file path.
  std::map<std::string, std::shared_ptr<const JsonTree>> prefabs_;
  std::size_t total_ = 1;
  std::size_t done_ = 0;
};

bool parseDoc(std::string text, const std::string& fileName, const SceneFileOptions& options,
              SceneDesc* out, std::string* error, bool prefab) {
  std::unique_ptr<const JsonTree> doc = parseJson(std::move(text), fileName, error);
  if (!doc) return false;
  if (options.progress) options.progress->store(0.3f);
  *out = SceneDesc{};
  // The description is reset only once the JSON has parsed. Bad JSON leaves the caller's old
  // content in place, and a later Failure leaves a part-filled one, so `out` counts only when the
  // result is true.
  out->file = fileName;
  try {
    Reader r(options, *out);
    if (prefab)
      r.readPrefabRoot(doc->root(), fileName);
    else
      r.readScene(doc->root(), fileName);
  } catch (const Failure& f) {
    *error = oneLine(f.message);
    return false;
  }
  return true;
}

}  // namespace

bool parseSceneText(const std::string& text, const std::string& fileName,
                    const SceneFileOptions& options, SceneDesc* out, std::string* error) {
  // Copies the text, because parseDoc takes it by value and the tree keeps it; the file readers
  // below move their buffer in instead.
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
  // Progress of a scene load: 0.1 once the text is read, 0.3 once it is parsed, the rest from
  // Reader::report().
  if (options.progress) options.progress->store(0.1f);
  return parseDoc(std::move(text), file.string(), options, out, error, false);
}

bool readPrefabFile(const std::filesystem::path& file, const SceneFileOptions& options,
                    SceneDesc* out, std::string* error) {
  std::string text;
  if (!readText(file, &text, error)) return false;
  // For a prefab, progress stops at 0.3, since only readScene reports beyond that; the return is
  // what marks the end.
  return parseDoc(std::move(text), file.string(), options, out, error, true);
}

}  // namespace engine
