#pragma once
// The one argument of a message, a button binding or a delayed call.
#include <string>
#include <variant>

namespace engine {

class SceneObject;

struct Value {
  std::variant<std::monostate, bool, int, float, std::string> v;

  Value() = default;
  Value(bool b) : v(b) {}
  Value(int i) : v(i) {}
  Value(float f) : v(f) {}
  Value(double d) : v(static_cast<float>(d)) {}
  Value(const char* s) : v(std::string(s)) {}
  Value(std::string s) : v(std::move(s)) {}

  bool empty() const { return v.index() == 0; }
  std::string describe() const;  // for error lines
};

}  // namespace engine
