/*
 * Turns a pointer to a member into a FieldInfo, choosing the field kind from the member's C++ type
 * at compile time. makeField fills in a closure that casts the component to the owning class and
 * stores a FieldValue there. That cast is unchecked, so assign must be given a component of the
 * class that declares the member. The value must hold the alternative that belongs to the kind, or
 * std::get throws std::bad_variant_access.
 */
#pragma once
// The kinds of field a scene file can set, and how a member of each kind is assigned.
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/handle.h"

namespace engine {

class Component;
class SceneObject;
struct TypeInfo;
template <class T>
const TypeInfo* typeOf();

enum class ArgKind { None, Bool, Int, Float, String };

// Matches the exact type, so a const or reference type is refused too. The failing assert depends
// on A, which keeps it silent until such a type is really used.
template <class A>
constexpr ArgKind argKindOf() {
  if constexpr (std::is_same_v<A, bool>)
    return ArgKind::Bool;
  else if constexpr (std::is_same_v<A, int>)
    return ArgKind::Int;
  else if constexpr (std::is_same_v<A, float>)
    return ArgKind::Float;
  else if constexpr (std::is_same_v<A, std::string>)
    return ArgKind::String;
  else
    static_assert(sizeof(A) == 0, "operation arguments are bool, int, float or std::string");
}

enum class FieldKind {
  Bool,
  Int,
  Float,
  String,
  Vec2,
  Vec3,
  Vec4,
  Quat,
  StringList,
  IntList,
  FloatList,
  ObjectRef,
  ComponentRef,
  ObjectRefList,
  ComponentRefList,
  Event,
};
const char* fieldKindName(FieldKind k);

// A field's value once references are resolved to live objects.
using FieldValue =
    std::variant<bool, int, float, std::string, glm::vec2, glm::vec3, glm::vec4, glm::quat,
                 std::vector<std::string>, std::vector<int>, std::vector<float>, SceneObject*,
                 Component*, std::vector<SceneObject*>, std::vector<Component*>,
                 std::vector<Binding>>;

struct FieldInfo {
  std::string name;
  FieldKind kind;
  // Held as a function, so the class information is fetched when a caller asks for it and not
  // while the field is being built. Null for other kinds, object references included.
  const TypeInfo* (*refType)() = nullptr;         // component references: the class wanted
  // Empty for other kinds, and calling an empty std::function throws, so test it or the kind
  // first.
  std::function<bool(const Component&)> accepts;  // component references: fits the field
  std::function<void(Component&, const FieldValue&)> assign;  // value already of `kind`
};

namespace detail {
// Gives the class inside a Ref, or void for anything else; makeField reads void as "not a
// reference".
template <class X>
struct RefTarget {
  using type = void;
};
template <class X>
struct RefTarget<Ref<X>> {
  using type = X;
};
// Only the vector form has elem, so value has to be tested before elem is named.
template <class X>
struct IsVector : std::false_type {};
template <class X>
struct IsVector<std::vector<X>> : std::true_type {
  using elem = X;
};
// M must be one of the alternatives of FieldValue. The member is overwritten with a copy, and the
// value passed in stays as it was.
template <class C, class M>
std::function<void(Component&, const FieldValue&)> plainSetter(M C::*member) {
  return
      [member](Component& c, const FieldValue& v) { static_cast<C&>(c).*member = std::get<M>(v); };
}
}  // namespace detail

template <class C, class M>
FieldInfo makeField(std::string name, M C::*member) {
  FieldInfo f;
  f.name = std::move(name);
  if constexpr (std::is_same_v<M, bool>)
    f.kind = FieldKind::Bool, f.assign = detail::plainSetter(member);
  else if constexpr (std::is_same_v<M, int>)
    f.kind = FieldKind::Int, f.assign = detail::plainSetter(member);
  else if constexpr (std::is_same_v<M, float>)
    f.kind = FieldKind::Float, f.assign = detail::plainSetter(member);
  else if constexpr (std::is_same_v<M, std::string>)
    f.kind = FieldKind::String, f.assign = detail::plainSetter(member);
  else if constexpr (std::is_same_v<M, glm::vec2>)
    f.kind = FieldKind::Vec2, f.assign = detail::plainSetter(member);
  else if constexpr (std::is_same_v<M, glm::vec3>)
    f.kind = FieldKind::Vec3, f.assign = detail::plainSetter(member);
  else if constexpr (std::is_same_v<M, glm::vec4>)
    f.kind = FieldKind::Vec4, f.assign = detail::plainSetter(member);
  else if constexpr (std::is_same_v<M, glm::quat>)
    f.kind = FieldKind::Quat, f.assign = detail::plainSetter(member);
  else if constexpr (std::is_same_v<M, std::vector<std::string>>)
    f.kind = FieldKind::StringList, f.assign = detail::plainSetter(member);
  else if constexpr (std::is_same_v<M, std::vector<int>>)
    f.kind = FieldKind::IntList, f.assign = detail::plainSetter(member);
  else if constexpr (std::is_same_v<M, std::vector<float>>)
    f.kind = FieldKind::FloatList, f.assign = detail::plainSetter(member);
  else if constexpr (std::is_same_v<M, Event>) {
    // Bindings are added to those already there, where the list kinds replace their contents.
    // Assigning the same two bindings twice leaves four, and each operation then runs twice per
    // invoke.
    f.kind = FieldKind::Event;
    f.assign = [member](Component& c, const FieldValue& v) {
      for (const Binding& b : std::get<std::vector<Binding>>(v))
        (static_cast<C&>(c).*member).addBinding(b);
    };
  } else if constexpr (std::is_same_v<M, Ref<SceneObject>>) {
    // This branch has to come before the general Ref one below, which would otherwise take an
    // object reference for a component reference.
    f.kind = FieldKind::ObjectRef;
    f.assign = [member](Component& c, const FieldValue& v) {
      static_cast<C&>(c).*member = Ref<SceneObject>(std::get<SceneObject*>(v));
    };
  } else if constexpr (std::is_same_v<M, std::vector<Ref<SceneObject>>>) {
    f.kind = FieldKind::ObjectRefList;
    f.assign = [member](Component& c, const FieldValue& v) {
      auto& out = static_cast<C&>(c).*member;
      out.clear();
      for (SceneObject* o : std::get<std::vector<SceneObject*>>(v)) out.emplace_back(o);
    };
  } else if constexpr (!std::is_void_v<typename detail::RefTarget<M>::type>) {
    using X = typename detail::RefTarget<M>::type;
    f.kind = FieldKind::ComponentRef;
    f.refType = &typeOf<X>;
    // The dynamic_cast lets a class derived from X fit as well as X itself.
    f.accepts = [](const Component& c) { return dynamic_cast<const X*>(&c) != nullptr; };
    f.assign = [member](Component& c, const FieldValue& v) {
      // A component that is not an X comes out of the cast as null, so the reference is made from
      // a null pointer and the old target is dropped.
      static_cast<C&>(c).*member = Ref<X>(dynamic_cast<X*>(std::get<Component*>(v)));
    };
  } else if constexpr (detail::IsVector<M>::value) {
    using X = typename detail::RefTarget<typename detail::IsVector<M>::elem>::type;
    // Vectors of strings, ints and floats were taken by earlier branches, so an element type that
    // is not a Ref, such as bool, stops the build here.
    static_assert(!std::is_void_v<X>, "unsupported field type");
    f.kind = FieldKind::ComponentRefList;
    f.refType = &typeOf<X>;
    f.accepts = [](const Component& c) { return dynamic_cast<const X*>(&c) != nullptr; };
    f.assign = [member](Component& c, const FieldValue& v) {
      auto& out = static_cast<C&>(c).*member;
      out.clear();
      // Entries that don't fit are kept as references made from null, so positions match the
      // input: of three components with a misfit in the middle, three entries result and the
      // second is the null one.
      for (Component* p : std::get<std::vector<Component*>>(v))
        out.emplace_back(dynamic_cast<X*>(p));
    };
  } else {
    static_assert(sizeof(M) == 0, "unsupported field type");
  }
  return f;
}

}  // namespace engine
