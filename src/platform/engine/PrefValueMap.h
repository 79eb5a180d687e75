// The map both stores keep in memory: one value per key, an int or a string.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>
#include <variant>

namespace eng {

using PrefValue = std::variant<int32_t, std::string>;
using PrefValueMap = std::unordered_map<std::string, PrefValue>;

// The value of the asked type, or the fallback when the key is absent or holds the other type.
// The map's entries sorted by key.
std::vector<std::pair<std::string, PrefValue>> sortedPrefs(const PrefValueMap& values);

template <typename T>
T lookupPref(const PrefValueMap& values, const std::string& key, const T& fallback) {
  auto it = values.find(key);
  if (it == values.end()) return fallback;
  const T* v = std::get_if<T>(&it->second);
  return v ? *v : fallback;
}

}  // namespace eng
