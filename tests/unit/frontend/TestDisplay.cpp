/*
 * Settles once per process whether windows can be opened, and remembers the answer. The display
 * named in the environment is probed first; only if it does not answer is a server child process
 * started, its number put into DISPLAY and the probe repeated. The outcome lives in function
 * statics, so a recorded failure is repeated to later callers without another attempt.
 */
#include "TestDisplay.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/frontend/GlWindow.h"

extern char** environ;

namespace test {

namespace {

class XvfbServer {
 public:
  ~XvfbServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

  // Xvfb picks a free display and writes its number to the pipe once it accepts clients.
  bool start(std::string& why) {
    int fds[2];
    if (pipe(fds) != 0) {
      why = "cannot make a pipe for Xvfb";
      return false;
    }
    const std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const int rc = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go before the read loop: while it stays open, a
    // server that exits early would never bring end of file and the read would block forever.
    close(fds[1]);
    if (rc != 0) {
      close(fds[0]);
      // A failed spawn leaves the pid unspecified; zero keeps the destructor from signalling it.
      pid_ = 0;
      why = "Xvfb is not installed (package xvfb)";
      return false;
    }
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
      why = "Xvfb did not start";
      return false;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
  }

 private:
  pid_t pid_ = 0;
};

}  // namespace

bool ensureDisplay(std::string& why) {
  static XvfbServer server;
  static bool ready = false;
  static std::string failure;
  if (ready) return true;
  if (!failure.empty()) {
    why = failure;
    return false;
  }
  const char* display = std::getenv("DISPLAY");
  if (display && *display && eng::displayAvailable()) return ready = true;
  if (!server.start(failure)) {
    why = failure;
    return false;
  }
  if (!eng::displayAvailable(&failure)) {
    why = failure;
    return false;
  }
  return ready = true;
}

}  // namespace test
