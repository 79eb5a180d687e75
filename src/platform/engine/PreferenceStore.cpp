#include "platform/engine/PreferenceStore.h"

#include <algorithm>
#include <limits>
#include <mutex>

#include "platform/engine/MemoryPreferenceStore.h"

namespace eng {

namespace {
std::mutex& storeMutex() {
  static std::mutex m;
  return m;
}
std::shared_ptr<PreferenceStore>& currentStore() {
  static std::shared_ptr<PreferenceStore> s;
  return s;
}
}  // namespace

PreferenceStore& prefs() {
  std::lock_guard lock(storeMutex());
  auto& s = currentStore();
  // Nothing set yet (a test or a tool that never called setPrefs): an in-memory store, so
  // reads give their fallbacks and writes work for the rest of the run.
  if (!s) s = std::make_shared<MemoryPreferenceStore>();
  return *s;
}

void setPrefs(std::shared_ptr<PreferenceStore> store) {
  std::shared_ptr<PreferenceStore> previous;
  {
    std::lock_guard lock(storeMutex());
    previous = std::move(currentStore());
    currentStore() = std::move(store);  // nullptr: the next prefs() makes a fresh memory store
  }
  // The previous store (for SQLite: its connection and file lock) goes here, outside the lock.
}

int32_t saturatingAdd(int32_t value, int64_t delta) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min();
  constexpr int64_t hi = std::numeric_limits<int32_t>::max();
  // delta is clamped first so that value + delta cannot overflow the 64-bit sum either.
  const int64_t sum = int64_t{value} + std::clamp(delta, lo - hi, hi - lo);
  return static_cast<int32_t>(std::clamp(sum, lo, hi));
}

int32_t addToInt(PreferenceStore& store, const std::string& key, int64_t delta, int32_t fallback) {
  const int32_t next = saturatingAdd(store.getInt(key, fallback), delta);
  store.setInt(key, next);
  return next;
}

}  // namespace eng
