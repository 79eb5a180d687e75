#include "platform/engine/GameStore.h"

#include <signal.h>
#include <sys/stat.h>

#include "platform/engine/Log.h"
#include "platform/engine/MemoryPreferenceStore.h"
#include "platform/engine/SqlitePreferenceStore.h"

namespace eng {

std::shared_ptr<PreferenceStore> openGameStore(const std::string& path) {
  // A file size limit (ulimit -f) must make a write fail, which the store reports and survives,
  // not kill the game with SIGXFSZ.
  ::signal(SIGXFSZ, SIG_IGN);
  std::string error;
  if (auto store = SqlitePreferenceStore::open(path, &error)) return store;
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    std::string readError;
    if (auto values = SqlitePreferenceStore::readOnlySnapshot(path, &readError)) {
      Log::error("Preference store read-only (" + error + "): progress is loaded, but changes are kept in memory "
                 "and will not be saved in this run");
      return std::make_shared<MemoryPreferenceStore>(std::move(*values));
    }
    error += "; reading it failed too: " + readError;
  }
  Log::error("Preference store unusable (" + error + "): progress will not be saved in this run");
  return std::make_shared<MemoryPreferenceStore>();
}

}  // namespace eng
