/*
 * Turns script tokens into typed engine values and decides whether two values count as equal.
 * parseScriptValue checks the token count against scriptArity before parseOne reads fixed
 * positions of the token array, so those two must agree on each type; a list repeats that step in
 * strides. Input that does not fit leaves as ScriptInputError, while a failed comparison is just
 * false. The caller's finder resolves references, so no scene lookup happens here.
 */
#include "platform/console/ScriptValues.h"

#include <cmath>

#include "platform/console/ScriptNumbers.h"
#include "platform/console/ScriptToken.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace eng {

size_t scriptArity(ValueType type) {
  switch (type) {
    case ValueType::Vec2:
      return 2;
    case ValueType::Vec3:
      return 3;
    case ValueType::Color:
      return 4;
    case ValueType::List:
      return 0;
    // None lands here too: it passes the count check with one token and is then refused by
    // parseOne.
    default:
      return 1;
  }
}

bool isScriptNumeric(ValueType type) {
  return type == ValueType::Float || type == ValueType::Vec2 || type == ValueType::Vec3 || type == ValueType::Color;
}

namespace {

std::string countWord(size_t n) { return n == 1 ? "1 token" : std::to_string(n) + " tokens"; }

std::string withArticle(const char* typeName) {
  const bool vowel = std::string("aeiou").find(typeName[0]) != std::string::npos;
  return std::string(vowel ? "an " : "a ") + typeName;
}

float number(const std::string& token) {
  if (auto v = parseScriptNumber(token)) return *v;
  throw ScriptInputError{"expected a number, got '" + token + "'"};
}

// Reads t[0] up to t[scriptArity(type) - 1] without a bounds check, so the caller must have
// counted the tokens first.
Value parseOne(ValueType type, const std::string* t, const ReferenceFinder& findReference) {
  switch (type) {
    case ValueType::Bool:
      if (t[0] == "true") return true;
      if (t[0] == "false") return false;
      throw ScriptInputError{"expected true or false, got '" + t[0] + "'"};
    case ValueType::Int:
      if (auto v = parseScriptInteger(t[0])) return *v;
      throw ScriptInputError{"expected a whole number, got '" + t[0] + "'"};
    case ValueType::Float:
      return number(t[0]);
    case ValueType::String:
      return t[0];
    case ValueType::Vec2:
      // Braced initialisers run left to right, so with several bad components the error names the
      // first one.
      return Vec2{number(t[0]), number(t[1])};
    case ValueType::Vec3:
      return Vec3{number(t[0]), number(t[1]), number(t[2])};
    case ValueType::Color:
      return Color{number(t[0]), number(t[1]), number(t[2]), number(t[3])};
    case ValueType::Object:
    case ValueType::Component:
      return findReference(t[0]);
    case ValueType::None:
    case ValueType::List:
      break;
  }
  throw ScriptInputError{withArticle(valueTypeName(type)) + " cannot be written in a script"};
}

// Object a reference value names; false for values that are not references.
bool referenceTarget(const Value& v, Object*& out) {
  // None, a null object and a null component all give a null target and so compare equal. A
  // component gives its owning object, so two components on one object are equal as well.
  if (v.isNone())
    out = nullptr;
  else if (auto o = v.as<Object*>())
    out = *o;
  else if (auto c = v.as<Component*>())
    out = *c ? &(*c)->object() : nullptr;
  else
    return false;
  return true;
}

bool close(float a, float b, float tolerance, bool angles) {
  float d = std::fabs(a - b);
  if (angles) {
    // Takes the shorter way round the circle: 350 and 5 differ by 345, and min(345, 15) gives 15.
    // The fmod first removes whole turns, so 725 against 4 goes from 721 to 1.
    d = std::fmod(d, 360.0f);
    d = std::fmin(d, 360.0f - d);
  }
  return d <= tolerance;
}

}  // namespace

Value parseScriptValue(ValueType type, ValueType elementType, const std::vector<std::string>& tokens,
                       const ReferenceFinder& findReference) {
  if (type == ValueType::List) {
    const size_t step = scriptArity(elementType);
    // Must come before the modulo below, which would otherwise divide by a step of 0.
    if (step == 0 || elementType == ValueType::None)
      throw ScriptInputError{"lists of lists cannot be written in a script"};
    // For Vec3 elements, 6 tokens make two elements and 7 are refused, since 7 % 3 is 1. No tokens
    // at all make an empty list.
    if (tokens.size() % step != 0)
      throw ScriptInputError{std::string("a list of ") + valueTypeName(elementType) + " takes " + countWord(step) +
                             " per element, got " + countWord(tokens.size())};
    ValueList list;
    for (size_t i = 0; i < tokens.size(); i += step) list.push_back(parseOne(elementType, &tokens[i], findReference));
    return list;
  }
  const size_t want = scriptArity(type);
  if (tokens.size() != want)
    throw ScriptInputError{withArticle(valueTypeName(type)) + " takes " + countWord(want) + ", got " +
                           countWord(tokens.size())};
  return parseOne(type, tokens.data(), findReference);
}

bool sameScriptValue(const Value& expected, const Value& got, float tolerance, bool angles) {
  Object* a = nullptr;
  Object* b = nullptr;
  // Runs before the type check because an Object and a Component value differ in type yet may name
  // the same object. When only one side is a reference, the types differ and the next line returns
  // false.
  if (referenceTarget(expected, a) && referenceTarget(got, b)) return a == b;
  if (expected.type() != got.type()) return false;
  switch (expected.type()) {
    case ValueType::Float:
      return close(*expected.as<float>(), *got.as<float>(), tolerance, angles);
    case ValueType::Vec2: {
      auto e = *expected.as<Vec2>(), g = *got.as<Vec2>();
      return close(e.x, g.x, tolerance, angles) && close(e.y, g.y, tolerance, angles);
    }
    case ValueType::Vec3: {
      auto e = *expected.as<Vec3>(), g = *got.as<Vec3>();
      return close(e.x, g.x, tolerance, angles) && close(e.y, g.y, tolerance, angles) &&
             close(e.z, g.z, tolerance, angles);
    }
    case ValueType::Color: {
      auto e = *expected.as<Color>(), g = *got.as<Color>();
      // Channels are not angles, so the wrap-around stays off even when the caller asks for it.
      return close(e.r, g.r, tolerance, false) && close(e.g, g.g, tolerance, false) &&
             close(e.b, g.b, tolerance, false) && close(e.a, g.a, tolerance, false);
    }
    case ValueType::List: {
      const auto& e = *expected.as<ValueList>();
      const auto& g = *got.as<ValueList>();
      if (e.size() != g.size()) return false;
      for (size_t i = 0; i < e.size(); ++i)
        if (!sameScriptValue(e[i], g[i], tolerance, angles)) return false;
      return true;
    }
    case ValueType::Bool:
      return *expected.as<bool>() == *got.as<bool>();
    // Whole numbers must match exactly, whatever the tolerance. An Int never equals a Float,
    // because the type check has already returned.
    case ValueType::Int:
      return *expected.as<int>() == *got.as<int>();
    case ValueType::String:
      return *expected.as<std::string>() == *got.as<std::string>();
    default:
      return false;
  }
}

}  // namespace eng
