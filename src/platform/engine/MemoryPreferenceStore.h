// The in-memory preference store: the same rules as the durable store, nothing kept after
// the process ends. Used by unit tests, by tools, and by the game when the store file cannot
// be opened (prefs() starts with one so nothing crashes before setPrefs()).
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>

#include "platform/engine/PrefValueMap.h"
#include "platform/engine/PreferenceStore.h"

namespace eng {

class MemoryPreferenceStore : public PreferenceStore {
 public:
  MemoryPreferenceStore() = default;
  // Starts from values read elsewhere (a store file the game may read but not write).
  explicit MemoryPreferenceStore(PrefValueMap values) : values_(std::move(values)) {}

  int32_t getInt(const std::string& key, int32_t fallback = 0) const override;
  void setInt(const std::string& key, int32_t value) override;
  std::string getString(const std::string& key, const std::string& fallback = "") const override;
  void setString(const std::string& key, const std::string& value) override;
  bool hasKey(const std::string& key) const override;
  void deleteKey(const std::string& key) override;
  void deleteAll() override;
  std::vector<std::pair<std::string, PrefValue>> entries() const override;

  size_t size() const;

 private:
  mutable std::mutex mutex_;
  // One value per key: an int and a string under the same key replace each other.
  PrefValueMap values_;
};

}  // namespace eng
