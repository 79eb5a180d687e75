// Reading plain values out of authored JSON: the conversions every document shares (numbers,
// vectors as [x, y, z], colours as [r, g, b(, a)] or "#rrggbb(aa)"), and a reader for one JSON
// object that reports missing, mistyped and unknown keys with their JSON pointers.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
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

// The member `key` of `node`, or null when there is none or `node` is not an object.
const Json* memberOf(const Json& node, std::string_view key);

// What a JSON value is, for messages: "a string", "an array of 2", "a number".
std::string describe(const Json& j);

// Where problems go: the file being read and the list that collects them.
struct Source {
  std::string file;
  Problems* problems;
  void report(const std::string& path, const std::string& reason) const { problems->push_back({file, path, reason}); }
};

// One JSON object of a document. Keys outside `known` are reported when the reader is made;
// a key read with the wrong type is reported and the fallback returned. The reader refers to
// its source, which outlives it.
class ObjectReader {
 public:
  ObjectReader(const Source& source, const Json& node, std::string path, std::initializer_list<std::string_view> known);
  ObjectReader(const Source& source, const Json& node, std::string path, const std::vector<std::string>& known);
  // The `index`-th element of the array at `arrayPath` (which outlives the reader): its path
  // is put together only if it is asked for, as it is for the problems of most documents.
  ObjectReader(const Source& source, const Json& node, const std::string& arrayPath, size_t index,
               std::initializer_list<std::string_view> known);

  bool isObject() const { return node_.is_object(); }
  bool has(std::string_view key) const { return get(key) != nullptr; }
  const Json* get(std::string_view key) const;  // null when absent
  std::string pathOf(std::string_view key) const { return childPath(path(), key); }
  const std::string& path() const;
  const Source& source() const { return source_; }

  // Optional keys: the fallback when absent or mistyped.
  float number(std::string_view key, float fallback) const;
  int integer(std::string_view key, int fallback) const;
  bool flag(std::string_view key, bool fallback) const;
  std::string text(std::string_view key, const std::string& fallback) const;
  eng::Vec2 vec2(std::string_view key, eng::Vec2 fallback) const;
  eng::Vec3 vec3(std::string_view key, eng::Vec3 fallback) const;
  eng::Color color(std::string_view key, eng::Color fallback) const;

  // Required keys: a missing one is reported as such.
  bool require(std::string_view key) const;

 private:
  template <typename T>
  T read(std::string_view key, eng::ValueType type, T fallback) const;
  template <typename Keys>
  void reportUnknownKeys(const Keys& known);

  const Source& source_;
  const Json& node_;
  mutable const std::string* arrayPath_ = nullptr;  // with index_, until the path is built
  size_t index_ = 0;
  mutable std::string path_;
  // The object's members as the key check met them, searched by length first: objects of a
  // document hold a few keys each, and each is asked for with has() and then read. A larger
  // object is searched in its own tree.
  struct Member {
    std::string_view key;
    const Json* value;
  };
  static constexpr size_t kListedMembers = 16;
  Member members_[kListedMembers];
  size_t memberCount_ = 0;
  bool listed_ = false;
};

}  // namespace levels
