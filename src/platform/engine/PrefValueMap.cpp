/*
 * Copies the unordered map into a vector and sorts that by key; keys are unique, so the order is
 * fully determined.
 */
#include "platform/engine/PrefValueMap.h"

#include <algorithm>

namespace eng {

std::vector<std::pair<std::string, PrefValue>> sortedPrefs(const PrefValueMap& values) {
  std::vector<std::pair<std::string, PrefValue>> out(values.begin(), values.end());
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

}  // namespace eng
