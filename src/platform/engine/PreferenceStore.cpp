#include "platform/engine/PreferenceStore.h"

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

}  // namespace eng
