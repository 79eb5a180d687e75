#include "platform/engine/App.h"

#include <spawn.h>
#include <sys/sysinfo.h>
#include <sys/wait.h>

#include "platform/engine/Log.h"

extern char** environ;

namespace eng {

void AppState::openUrl(const std::string& url) {
  openedUrls.push_back(url);
  Log::print("Open URL: " + url);
  if (!launchUrls) return;
  // The address is one argument of xdg-open: no shell ever sees it.
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
    Log::error("Could not open " + url + ": xdg-open is not available");
  }
}

int DeviceState::readSystemMemoryMB() {
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return 0;
  return static_cast<int>(static_cast<unsigned long long>(info.totalram) * info.mem_unit / (1024ull * 1024ull));
}

}  // namespace eng
