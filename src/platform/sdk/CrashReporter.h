// Crash reporting of our own, standing in for a mobile services SDK's crash reporter.
//
// Once switched on it handles the fatal signals (SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS) and
// uncaught C++ exceptions: it writes crashes/crash-<time>.txt in the data directory (what
// happened, a symbolised backtrace, the build version, the scene and level, the last 50 log
// lines) and lets the process die with the original signal. The signal handler uses only
// async-signal-safe calls on memory prepared beforehand; a second fault while it writes ends
// the process with the default action instead of looping. The next start names the report.
//
// The reporter is process-wide (signal handlers are), and may be switched on from a worker
// thread: the dependency check runs on one and its continuation stays there.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class CrashDependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableOther,
};
const char* dependencyStatusName(CrashDependencyStatus s);

class CrashReporter {
 public:
  // Start-up: where reports go, and the log sink that keeps the last lines for a report. Called
  // once by the program before anything runs; reporting stays off until switched on.
  static void configure(const std::string& dataDirectory);

  // Checks (and fixes where it can) what reporting needs: the data directory and the backtrace
  // unwinder. Runs on a worker thread; `continuation` runs there with the status.
  static void checkAndFixDependenciesAsync(std::function<void(CrashDependencyStatus)> continuation);
  // Waits for a running check and its continuation (scripts, tests, shutdown).
  static void waitForDependencyCheck();
  // Scripts choose what the next checks report; nothing chooses the real check.
  static void forceDependencyStatus(std::optional<CrashDependencyStatus> status);

  // The default app instance: getting it initialises reporting and installs the signal handlers.
  static CrashReporter& defaultInstance();
  // A line in the reporter's own log (kept with the last log lines of a report).
  void log(std::string_view line);
  // Uncaught C++ exceptions reported as fatal crashes (std::terminate's handler).
  void setReportUncaughtExceptionsAsFatal(bool on);

  static bool enabled();
  static bool reportsUncaughtExceptions();

  // Where the game is, as a report names it; copied into memory the handler reads.
  static void setScene(std::string_view scene);
  static void setLevel(int level);
  // The record being written ("none" when there is none): a report names it.
  static void setRecord(std::string_view path);

  // Reports written by earlier runs and not yet named: each gets one log line, once.
  static std::vector<std::string> announceEarlierReports();
  static std::string reportDirectory();

  // Crashes on purpose, for the crash tests: "segv", "abort", "fpe", "ill", "bus", "exception",
  // or "in-handler" (a fault inside the handler itself). Refused (false) for anything else.
  static bool crashOnPurpose(const std::string& how);
  static const char* crashKinds();

 private:
  CrashReporter() = default;
};

namespace crashreport {
// The report's file name for a time: crash-YYYYMMDD-HHMMSS.txt (UTC), built without the C
// library's calendar functions so the signal handler can use it. `out` holds at least 32 bytes.
void fileNameFor(long long unixSeconds, char* out);
}  // namespace crashreport

}  // namespace eng
