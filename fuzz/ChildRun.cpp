/*
 * Starts a program in its own process group, gathers its output through a pipe until that closes,
 * then sorts the ending from the time limit, the wait status and the text. The output is kept in
 * the result, from which reportSignature can later draw a short key for a sanitizer report.
 */
#include "ChildRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <sstream>

namespace harness {

namespace {

constexpr int kAddressSanitizerExit = 81;
constexpr int kUndefinedSanitizerExit = 82;

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

std::string ChildResult::kind() const {
  switch (ending) {
    case Ending::Exited: return "";
    // Leak reports count as "asan"; output holding both sorts of report gives "ubsan".
    case Ending::Sanitizer: return contains(output, "runtime error:") ? "ubsan" : "asan";
    case Ending::Crashed: return "crash (signal " + std::to_string(signal) + ")";
    case Ending::Hung: return "hang";
  }
  return "";
}

ChildResult runChild(const std::vector<std::string>& argv, double limitSeconds, const std::string& workDir) {
  ChildResult r;
  int out[2];
  // Close-on-exec keeps children started by other threads from holding this pipe's write end,
  // which would delay end of file here. The dup2 copies do not carry the flag.
  if (pipe2(out, O_CLOEXEC) != 0) {
    r.ending = Ending::Crashed;
    r.output = "cannot make a pipe";
    return r;
  }
  // Made before fork: the child of a threaded program only execs.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    // _exit avoids flushing stdio buffers copied from the parent. Codes 126 and 127 come back as
    // ordinary exits.
    if (!workDir.empty() && chdir(workDir.c_str()) != 0) _exit(126);
    execv(args[0], args.data());
    constexpr char kCannot[] = "cannot run the program\n";
    [[maybe_unused]] auto n = write(STDERR_FILENO, kCannot, sizeof kCannot - 1);
    _exit(127);
  }
  // While the parent held a write end, read would never report end of file.
  close(out[1]);
  // Parent and child both set the group, so it exists whichever runs first and kill(-pid) can
  // reach it.
  setpgid(pid, pid);
  bool hung = false;
  char buf[65536];
  for (bool open = true; open;) {
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!hung && elapsed > limitSeconds) {
      hung = true;
      kill(-pid, SIGKILL);
    }
    pollfd p{out[0], POLLIN, 0};
    // Waking at least every 200 ms lets a silent child still meet the time limit.
    if (poll(&p, 1, 200) > 0) {
      const ssize_t n = read(out[0], buf, sizeof buf);
      if (n > 0) {
        // Past 64 MiB the output is dropped but still read, so the child does not block on a full
        // pipe.
        if (r.output.size() < (64u << 20)) r.output.append(buf, static_cast<size_t>(n));
      } else {
        open = false;
      }
    }
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const bool report = contains(r.output, "ERROR: AddressSanitizer") || contains(r.output, "ERROR: LeakSanitizer") ||
                      contains(r.output, "runtime error:");
  // Tested first, because the SIGKILL sent above would otherwise count as a crash.
  if (hung) {
    r.ending = Ending::Hung;
  } else if (WIFSIGNALED(status)) {
    r.ending = report ? Ending::Sanitizer : Ending::Crashed;
    r.signal = WTERMSIG(status);
  } else {
    r.exitCode = WEXITSTATUS(status);
    const bool sanitizerCode = r.exitCode == kAddressSanitizerExit || r.exitCode == kUndefinedSanitizerExit;
    // A report counts even with exit code 0, since undefined-behaviour checks can print and carry
    // on.
    r.ending = report || sanitizerCode ? Ending::Sanitizer : Ending::Exited;
  }
  return r;
}

std::string reportSignature(const std::string& output) {
  std::istringstream lines(output);
  std::string line, first;
  while (std::getline(lines, line)) {
    if (contains(line, "runtime error:")) return line.substr(0, line.find(" runtime error:")) + " " +
                                                   line.substr(line.find("runtime error:"), 80);
    // Holds the headline until a stack frame under /src/ completes it; the text before "ERROR" and
    // the path before "/src/" are then cut.
    if (contains(line, "ERROR: AddressSanitizer") || contains(line, "ERROR: LeakSanitizer")) first = line;
    // The first frame inside the game's own sources.
    if (!first.empty() && contains(line, "/src/")) return first.substr(first.find("ERROR")) + " at " + line.substr(line.rfind("/src/"));
  }
  // The headline alone when no such frame followed, or empty when there was no report.
  return first;
}

}  // namespace harness
