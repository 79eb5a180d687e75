// Reading plain values out of authored JSON: the conversions every document shares (numbers,
// vectors as [x, y, z], colours as [r, g, b(, a)] or "#rrggbb(aa)"), and a reader for one JSON
// object that reports missing, mistyped and unknown keys with their JSON pointers.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameplay/levels/DocumentProblem.h"
#include "platform/engine/Math.h"
#include "platform/engine/Value.h"

namespace levels {

using Json = nlohmann::json;

// The value of a field of type `type` (lists of `element`), or nothing with the reason in
// `why`. References are not plain values: they are resolved by the scene document.
std::optional<eng::Value> toValue(const Json& j, eng::ValueType type, eng::ValueType element, std::string& why);

// What a JSON value is, for messages: "a string", "an array of 2", "a number".
std::string describe(const Json& j);

// Where problems go: the file being read and the list that collects them.
struct Source {
  std::string file;
  Problems* problems;
  void report(const std::string& path, const std::string& reason) const { problems->push_back({file, path, reason}); }
};

// One JSON object of a document. Keys outside `known` are reported when the reader is made;
// a key read with the wrong type is reported and the fallback returned.
class ObjectReader {
 public:
  ObjectReader(const Source& source, const Json& node, std::string path, std::initializer_list<const char*> known);
  ObjectReader(const Source& source, const Json& node, std::string path, const std::vector<std::string>& known);

  bool isObject() const { return node_.is_object(); }
  bool has(const char* key) const { return isObject() && node_.contains(key); }
  const Json* get(const char* key) const;  // null when absent
  std::string pathOf(const char* key) const { return childPath(path_, key); }
  const std::string& path() const { return path_; }
  const Source& source() const { return source_; }

  // Optional keys: the fallback when absent or mistyped.
  float number(const char* key, float fallback) const;
  int integer(const char* key, int fallback) const;
  bool flag(const char* key, bool fallback) const;
  std::string text(const char* key, const std::string& fallback) const;
  eng::Vec2 vec2(const char* key, eng::Vec2 fallback) const;
  eng::Vec3 vec3(const char* key, eng::Vec3 fallback) const;
  eng::Color color(const char* key, eng::Color fallback) const;

  // Required keys: a missing one is reported as such.
  bool require(const char* key) const;

 private:
  template <typename T>
  T read(const char* key, eng::ValueType type, T fallback) const;
  template <typename Keys>
  void reportUnknownKeys(const Keys& known) const;

  Source source_;
  const Json& node_;
  std::string path_;
};

}  // namespace levels
