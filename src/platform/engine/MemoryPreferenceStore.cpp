/*
 * Keeps the preferences in one hash map behind one mutex. Each method holds the lock for its whole
 * body and hands back copies, so no caller keeps a reference into the map once the lock is gone.
 */
#include "platform/engine/MemoryPreferenceStore.h"

namespace eng {

int32_t MemoryPreferenceStore::getInt(const std::string& key, int32_t fallback) const {
  std::lock_guard lock(mutex_);
  return lookupPref(values_, key, fallback);
}

void MemoryPreferenceStore::setInt(const std::string& key, int32_t value) {
  std::lock_guard lock(mutex_);
  values_.insert_or_assign(key, value);
}

std::string MemoryPreferenceStore::getString(const std::string& key, const std::string& fallback) const {
  std::lock_guard lock(mutex_);
  return lookupPref(values_, key, fallback);
}

void MemoryPreferenceStore::setString(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  values_.insert_or_assign(key, value);
}

std::vector<std::pair<std::string, PrefValue>> MemoryPreferenceStore::entries() const {
  std::lock_guard lock(mutex_);
  // Copied and sorted under the lock, so the list is one moment's state even while other threads
  // write.
  return sortedPrefs(values_);
}

bool MemoryPreferenceStore::hasKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  // True for either type: a key holding a string counts here, though getInt on it still gives the
  // fallback.
  return values_.count(key) != 0;
}

void MemoryPreferenceStore::deleteKey(const std::string& key) {
  std::lock_guard lock(mutex_);
  values_.erase(key);
}

void MemoryPreferenceStore::deleteAll() {
  std::lock_guard lock(mutex_);
  values_.clear();
}

size_t MemoryPreferenceStore::size() const {
  std::lock_guard lock(mutex_);
  return values_.size();
}

}  // namespace eng
