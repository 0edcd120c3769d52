#pragma once
// One table per component class: its name, how to make one, its fields (for scene files) and its
// operations (for delayed calls, messages and button bindings). A class is described once:
//
//   engine::describeType<Splash>("Splash").op("LoadSplash", &Splash::LoadSplash);
//
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/field_kinds.h"
#include "platform/engine/value.h"

namespace engine {

class Component;

struct OperationInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const Value&)> call;  // arg already checked against `arg`
};

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> make;  // null for abstract classes
  std::vector<FieldInfo> fields;                     // declaration order
  std::vector<OperationInfo> operations;

  const FieldInfo* findField(std::string_view n) const;          // searches the bases too
  const OperationInfo* findOperation(std::string_view n) const;  // searches the bases too
  bool isA(const TypeInfo& other) const;
};

// The process's registry. Registering a name twice returns the first table untouched.
const TypeInfo* findType(std::string_view name);
std::vector<const TypeInfo*> allTypes();

// Calls an operation with one argument, converting int to float where the operation wants it.
// Returns false (and says why in `error`) when the argument does not fit.
bool callOperation(const OperationInfo& op, Component& target, const Value& arg,
                   std::string* error);

namespace detail {
TypeInfo* addType(std::string name, bool* fresh);
template <class T>
struct TypeSlot {
  static inline const TypeInfo* info = nullptr;
};
}  // namespace detail

// The table of T, or null when T was never described.
template <class T>
const TypeInfo* typeOf() {
  return detail::TypeSlot<T>::info;
}

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo* info, bool fresh) : info_(info), fresh_(fresh) {}

  template <class B>
  TypeBuilder& base() {
    static_assert(std::is_base_of_v<B, T>);
    if (fresh_) info_->base = typeOf<B>();
    return *this;
  }

  template <class M>
  TypeBuilder& field(std::string name, M T::*member) {
    if (fresh_) info_->fields.push_back(makeField<T, M>(std::move(name), member));
    return *this;
  }

  TypeBuilder& op(std::string name, void (T::*fn)()) {
    if (fresh_)
      info_->operations.push_back(
          {std::move(name), ArgKind::None,
           [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }
  template <class A>
  TypeBuilder& op(std::string name, void (T::*fn)(A)) {
    using Plain = std::remove_cvref_t<A>;
    if (fresh_)
      info_->operations.push_back(
          {std::move(name), argKindOf<Plain>(),
           [fn](Component& c, const Value& v) { (static_cast<T&>(c).*fn)(std::get<Plain>(v.v)); }});
    return *this;
  }

 private:
  TypeInfo* info_;
  bool fresh_;
};

template <class T>
TypeBuilder<T> describeType(std::string name) {
  bool fresh = false;
  TypeInfo* info = detail::addType(std::move(name), &fresh);
  if (fresh) {
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      info->make = [] { return std::unique_ptr<Component>(new T()); };
    }
    detail::TypeSlot<T>::info = info;
  }
  return TypeBuilder<T>(info, fresh);
}

}  // namespace engine
