// The preference store: a durable map from text keys to 32-bit ints or strings.
// Every write is applied at once and is visible to every later read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/PrefValueMap.h"

namespace eng {

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  virtual int32_t getInt(const std::string& key, int32_t fallback = 0) const = 0;
  virtual void setInt(const std::string& key, int32_t value) = 0;
  virtual std::string getString(const std::string& key, const std::string& fallback = "") const = 0;
  virtual void setString(const std::string& key, const std::string& value) = 0;
  virtual bool hasKey(const std::string& key) const = 0;
  virtual void deleteKey(const std::string& key) = 0;
  virtual void deleteAll() = 0;
  // Every key with its value, sorted by key: what a record starts from and a digest shows.
  virtual std::vector<std::pair<std::string, PrefValue>> entries() const = 0;
};

// The process-wide store the game reads and writes (set once at start-up). With nothing set,
// prefs() is an in-memory store (MemoryPreferenceStore). A reference from prefs() stays valid
// until the next setPrefs(); setPrefs(nullptr) goes back to a fresh in-memory store.
PreferenceStore& prefs();
void setPrefs(std::shared_ptr<PreferenceStore> store);

// Read-modify-write of a stored counter or balance never wraps: the sum stops at the int
// range's ends (a wrapped coin balance would be lost progress). Every writer that adds to a
// stored int goes through addToInt.
int32_t saturatingAdd(int32_t value, int64_t delta);
int32_t addToInt(PreferenceStore& store, const std::string& key, int64_t delta, int32_t fallback = 0);

}  // namespace eng
