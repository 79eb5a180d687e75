#include "platform/engine/App.h"

#include <spawn.h>
#include <sys/sysinfo.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/engine/Log.h"

extern char** environ;

namespace eng {

void AppState::openUrl(const std::string& url) {
  openedUrls.push_back(url);
  Log::print("Open URL: " + url);
  if (!launchUrls) return;
  // The address is one argument of xdg-open: no shell ever sees it. A short-lived middle
  // process starts the opener and exits, so the browser is never left as our zombie child.
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t middle = fork();
  if (middle == 0) {
    pid_t opener = 0;
    _exit(posix_spawnp(&opener, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) == 0 ? 0 : 127);
  }
  int status = 0;
  if (middle < 0 || waitpid(middle, &status, 0) != middle || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    Log::error("Could not open " + url + ": xdg-open is not available");
}

int DeviceState::readSystemMemoryMB() {
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return 0;
  return static_cast<int>(static_cast<unsigned long long>(info.totalram) * info.mem_unit / (1024ull * 1024ull));
}

}  // namespace eng
