/*
 * Keeps one process-wide set of tables for described component types and runs their operations
 * with checked arguments. describeType() gets its table from addType() and the builder fills it;
 * member lookups then walk from a type through its base pointers. callOperation() matches a Value
 * against the operation's argument kind before the stored function unpacks it.
 */
#include "platform/engine/type_registry.h"

#include <deque>
#include <map>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
namespace {
// A deque's emplace_back leaves existing elements where they are, so the pointers in byName,
// TypeSlot and base stay valid as types are added. A vector would break them when it grows.
struct Registry {
  std::deque<TypeInfo> types;  // stable addresses
  std::map<std::string, TypeInfo*, std::less<>> byName;
};
Registry& registry() {
  // Built on first use, so describing a type during static initialisation finds it ready.
  static Registry r;
  return r;
}
}  // namespace

namespace detail {
// fresh tells the builder whether it may write: for a name already present it is false, and the
// base, fields and operations of the repeat are dropped.
TypeInfo* addType(std::string name, bool* fresh) {
  Registry& r = registry();
  if (auto it = r.byName.find(name); it != r.byName.end()) {
    *fresh = false;
    return it->second;
  }
  TypeInfo& t = r.types.emplace_back();
  t.name = name;
  r.byName.emplace(std::move(name), &t);
  *fresh = true;
  return &t;
}

}  // namespace detail

const TypeInfo* findType(std::string_view name) {
  Registry& r = registry();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> allTypes() {
  std::vector<const TypeInfo*> out;
  for (auto& t : registry().types) out.push_back(&t);
  return out;
}

const FieldInfo* TypeInfo::findField(std::string_view n) const {
  // Starts at the type itself, so a field in a derived type hides one of the same name in its
  // base.
  for (const TypeInfo* t = this; t; t = t->base)
    for (const FieldInfo& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const OperationInfo* TypeInfo::findOperation(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const OperationInfo& op : t->operations)
      if (op.name == n) return &op;
  return nullptr;
}

bool TypeInfo::isA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

// The stored function reads its argument with std::get, which throws on the wrong alternative, so
// the kind is checked first. Int 3 for a Float operation arrives as 3.0, while float 3.0 for an
// Int operation is refused with "takes an integer, given 3.000000".
bool callOperation(const OperationInfo& op, Component& target, const Value& arg,
                   std::string* error) {
  auto fail = [&](const char* wanted) {
    if (error) *error = std::string("takes ") + wanted + ", given " + arg.describe();
    return false;
  };
  switch (op.arg) {
    case ArgKind::None:
      op.call(target, Value{});
      return true;
    case ArgKind::Bool:
      if (!std::holds_alternative<bool>(arg.v)) return fail("a bool");
      op.call(target, arg);
      return true;
    case ArgKind::Int:
      if (!std::holds_alternative<int>(arg.v)) return fail("an integer");
      op.call(target, arg);
      return true;
    case ArgKind::Float:
      if (std::holds_alternative<int>(arg.v)) {
        op.call(target, Value(static_cast<float>(std::get<int>(arg.v))));
        return true;
      }
      if (!std::holds_alternative<float>(arg.v)) return fail("a number");
      op.call(target, arg);
      return true;
    case ArgKind::String:
      if (!std::holds_alternative<std::string>(arg.v)) return fail("a text");
      op.call(target, arg);
      return true;
  }
  return false;
}

std::string Value::describe() const {
  // The cases follow the order of the alternatives in Value's variant; reordering those means
  // reordering these.
  switch (v.index()) {
    case 0:
      return "nothing";
    case 1:
      return std::get<bool>(v) ? "true" : "false";
    case 2:
      return std::to_string(std::get<int>(v));
    case 3:
      return std::to_string(std::get<float>(v));
    default:
      return "\"" + std::get<std::string>(v) + "\"";
  }
}

const char* fieldKindName(FieldKind k) {
  switch (k) {
    case FieldKind::Bool:
      return "a bool";
    case FieldKind::Int:
      return "an integer";
    case FieldKind::Float:
      return "a number";
    case FieldKind::String:
      return "a text";
    case FieldKind::Vec2:
      return "an array of 2 numbers";
    case FieldKind::Vec3:
      return "an array of 3 numbers";
    case FieldKind::Vec4:
      return "an array of 4 numbers";
    case FieldKind::Quat:
      return "an array of 3 angles or a quaternion of 4 numbers";
    case FieldKind::StringList:
      return "an array of texts";
    case FieldKind::IntList:
      return "an array of integers";
    case FieldKind::FloatList:
      return "an array of numbers";
    case FieldKind::ObjectRef:
      return "an object path";
    case FieldKind::ComponentRef:
      return "a component path";
    case FieldKind::ObjectRefList:
      return "an array of object paths";
    case FieldKind::ComponentRefList:
      return "an array of component paths";
    case FieldKind::Event:
      return "an array of bindings";
  }
  return "?";
}

}  // namespace engine
