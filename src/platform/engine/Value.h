// Dynamically typed values for reflection: fields, operation arguments and the console.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/engine/Math.h"

namespace eng {

class Object;
class Component;

// The order must match the alternatives of Value::Storage, since type() casts the variant's index
// straight to this enum: index 2 is int, so Int must be third.
enum class ValueType { None, Bool, Int, Float, String, Vec2, Vec3, Color, Object, Component, List };

const char* valueTypeName(ValueType t);

struct Value;
using ValueList = std::vector<Value>;

struct Value {
  using Storage = std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3, Color, Object*,
                               Component*, ValueList>;
  Storage v;

  Value() = default;
  Value(bool b) : v(b) {}
  Value(int i) : v(i) {}
  Value(float f) : v(f) {}
  Value(std::string s) : v(std::move(s)) {}
  // Without this overload a string literal would pick the bool constructor, as pointer-to-bool is
  // a built-in conversion and beats one through std::string.
  Value(const char* s) : v(std::string(s)) {}
  Value(Vec2 x) : v(x) {}
  Value(Vec3 x) : v(x) {}
  Value(Color x) : v(x) {}
  Value(Object* o) : v(o) {}
  Value(Component* c) : v(c) {}
  Value(ValueList l) : v(std::move(l)) {}

  ValueType type() const { return static_cast<ValueType>(v.index()); }
  // Gives null when another type is held and converts nothing: as<float>() on an Int is null. The
  // pointer refers into this Value.
  template <typename T>
  const T* as() const {
    return std::get_if<T>(&v);
  }
  bool isNone() const { return type() == ValueType::None; }
  std::string toString() const;  // as the console prints it
};

}  // namespace eng
