/*
 * Turns a Value into text. One switch names its type; the other formats its contents, picking the
 * stored alternative by type() and reading it with as<T>(). Lists call toString() again for each
 * element, so nested lists print nested brackets. Both switches must gain a case when ValueType
 * grows.
 */
#include "platform/engine/Value.h"

#include <cstdio>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflection.h"

namespace eng {

const char* valueTypeName(ValueType t) {
  switch (t) {
    case ValueType::None: return "nothing";
    case ValueType::Bool: return "bool";
    case ValueType::Int: return "int";
    case ValueType::Float: return "float";
    case ValueType::String: return "string";
    case ValueType::Vec2: return "vector2";
    case ValueType::Vec3: return "vector3";
    case ValueType::Color: return "colour";
    case ValueType::Object: return "object";
    case ValueType::Component: return "component";
    case ValueType::List: return "list";
  }
  return "?";
}

namespace {
// Seven significant digits hide float rounding noise: 0.1f widens to about 0.10000000149 and
// prints as 0.1, while 12345678 prints as 1.234568e+07.
std::string num(float f) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(f));
  return buf;
}
}  // namespace

// The as<T>() results are dereferenced unchecked because the case has already fixed the
// alternative. Object and component pointers can still be null inside it, hence their own tests.
std::string Value::toString() const {
  switch (type()) {
    case ValueType::None: return "null";
    case ValueType::Bool: return *as<bool>() ? "true" : "false";
    case ValueType::Int: return std::to_string(*as<int>());
    case ValueType::Float: return num(*as<float>());
    case ValueType::String: return "\"" + *as<std::string>() + "\"";
    case ValueType::Vec2: { auto p = *as<Vec2>(); return num(p.x) + " " + num(p.y); }
    case ValueType::Vec3: { auto p = *as<Vec3>(); return num(p.x) + " " + num(p.y) + " " + num(p.z); }
    case ValueType::Color: { auto c = *as<Color>(); return num(c.r) + " " + num(c.g) + " " + num(c.b) + " " + num(c.a); }
    case ValueType::Object: { auto o = *as<Object*>(); return o ? o->path() : "null"; }
    case ValueType::Component: {
      auto c = *as<Component*>();
      if (!c) return "null";
      auto t = Reflection::of(*c);
      return c->object().path() + ":" + (t ? t->name : "component");
    }
    case ValueType::List: {
      std::string s = "[";
      const auto& l = *as<ValueList>();
      // The separator goes before each element but the first: ints 1 and 2 give [1, 2].
      for (size_t i = 0; i < l.size(); ++i) s += (i ? ", " : "") + l[i].toString();
      return s + "]";
    }
  }
  return "?";
}

}  // namespace eng
