#include "platform/sdk/CrashHandler.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>
#include <typeinfo>

#include "platform/sdk/CrashReporter.h"

namespace eng::crashhandler {

namespace {

// --- memory prepared before any crash ---------------------------------------------------------

constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
constexpr int kLines = 50;
constexpr size_t kLineBytes = 400;
constexpr size_t kPathBytes = 4096;

char gReportDir[kPathBytes];
char gScene[128] = "none";
char gRecord[1024] = "none";  // the record being written, so a crash can be replayed
std::atomic<int> gLevel{0};

// A ring of the last lines. Writers take the mutex; the handler reads without it (a line being
// written at the moment of the crash may come out torn, never out of bounds).
char gLines[kLines][kLineBytes];
unsigned gLineLength[kLines];
std::atomic<unsigned> gLinesWritten{0};
std::mutex gLinesMutex;

std::atomic<bool> gSignalsInstalled{false};
std::atomic<bool> gHandling{false};
std::atomic<bool> gFaultInHandler{false};
// Not a constant the compiler could see through: a write through it is a real invalid access.
volatile int* volatile gNowhere = nullptr;
std::terminate_handler gPreviousTerminate = nullptr;
std::atomic<bool> gTerminateInstalled{false};

// --- an async-signal-safe writer ------------------------------------------------------------

class Out {
 public:
  explicit Out(int fd) : fd_(fd) {}
  ~Out() { flush(); }
  Out& str(const char* s) { return bytes(s, std::strlen(s)); }
  Out& bytes(const char* s, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      if (used_ == sizeof buf_) flush();
      buf_[used_++] = s[i];
    }
    return *this;
  }
  Out& num(long long v) {
    char digits[24];
    int n = 0;
    unsigned long long u = v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    do {
      digits[n++] = static_cast<char>('0' + u % 10);
      u /= 10;
    } while (u != 0);
    if (v < 0) bytes("-", 1);
    while (n > 0) bytes(&digits[--n], 1);
    return *this;
  }
  Out& hex(unsigned long long v) {
    char digits[16];
    int n = 0;
    do {
      digits[n++] = "0123456789abcdef"[v & 15];
      v >>= 4;
    } while (v != 0);
    str("0x");
    while (n > 0) bytes(&digits[--n], 1);
    return *this;
  }
  void flush() {
    size_t done = 0;
    while (done < used_) {
      ssize_t w = ::write(fd_, buf_ + done, used_ - done);
      if (w <= 0) break;  // a full disk loses the rest, not the exit
      done += static_cast<size_t>(w);
    }
    used_ = 0;
  }

 private:
  int fd_;
  char buf_[512];
  size_t used_ = 0;
};

size_t copyInto(char* dest, size_t capacity, std::string_view text) {
  const size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
  std::memcpy(dest, text.data(), n);
  dest[n] = '\0';
  return n;
}

const char* signalName(int sig) {
  switch (sig) {
    case SIGSEGV: return "SIGSEGV (invalid memory access)";
    case SIGABRT: return "SIGABRT (aborted)";
    case SIGFPE: return "SIGFPE (arithmetic error)";
    case SIGILL: return "SIGILL (illegal instruction)";
    case SIGBUS: return "SIGBUS (bus error)";
    default: return "a fatal signal";
  }
}

// Opens a new report file; -1 when the directory cannot take one.
int openReport() {
  if (gReportDir[0] == '\0') return -1;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  char name[32];
  crashreport::fileNameFor(now.tv_sec, name);
  char path[kPathBytes + 48];
  const size_t dirLen = std::strlen(gReportDir);
  std::memcpy(path, gReportDir, dirLen);
  path[dirLen] = '/';
  const size_t nameLen = std::strlen(name);
  std::memcpy(path + dirLen + 1, name, nameLen + 1);
  for (int attempt = 2; attempt <= 9; ++attempt) {
    int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
    // Two crashes in one second: crash-<time>-2.txt and so on.
    char* dot = path + dirLen + 1 + nameLen - 4;
    dot[0] = '-';
    dot[1] = static_cast<char>('0' + attempt);
    std::memcpy(dot + 2, ".txt", 5);
  }
  return -1;
}

void writeReport(const char* what, const char* detail, long long faultAddress) {
  const int fd = openReport();
  if (fd < 0) return;
  {
    Out out(fd);
    out.str("Busline crash report\n");
    out.str("What: ").str(what);
    if (detail) out.str(": ").str(detail);
    if (faultAddress >= 0) out.str(" at address ").hex(static_cast<unsigned long long>(faultAddress));
    out.str("\nVersion: ").str(BUSLINE_VERSION).str("\n");
    out.str("Scene: ").str(gScene).str("\n");
    out.str("Level: ").num(gLevel.load(std::memory_order_relaxed)).str("\n");
    out.str("Record: ").str(gRecord).str("\n");
    out.str("Backtrace:\n");
    out.flush();
    if (gFaultInHandler.load()) writeToNowhere();  // the default action must end the process
    void* frames[64];
    const int n = backtrace(frames, 64);
    backtrace_symbols_fd(frames, n, fd);
    out.str("Last log lines:\n");
    const unsigned written = gLinesWritten.load();
    const unsigned first = written > kLines ? written - kLines : 0;
    for (unsigned i = first; i < written; ++i) {
      const unsigned slot = i % kLines;
      unsigned len = gLineLength[slot];
      if (len > kLineBytes) len = kLineBytes;
      out.bytes(gLines[slot], len).str("\n");
    }
  }
  ::close(fd);
}

void restoreDefaults() {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  for (int sig : kFatalSignals) sigaction(sig, &dfl, nullptr);
}

[[noreturn]] void dieWith(int sig) {
  restoreDefaults();
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(sig);
  _exit(128 + sig);  // only if the signal did not end the process
}

void onFatalSignal(int sig, siginfo_t* info, void*) {
  // Every fatal signal goes back to its default action first: a fault while the report is
  // written, or a second crash on another thread, ends the process instead of coming back here.
  restoreDefaults();
  if (gHandling.exchange(true)) dieWith(sig);
  const bool hasAddress = (sig == SIGSEGV || sig == SIGBUS) && info != nullptr;
  writeReport("signal", signalName(sig), hasAddress ? reinterpret_cast<long long>(info->si_addr) : -1);
  dieWith(sig);
}

// Not a signal handler: std::terminate runs in the ordinary context of the throwing thread, so
// it may ask the exception for its text before the report is written.
[[noreturn]] void onTerminate() {
  restoreDefaults();
  if (gHandling.exchange(true)) dieWith(SIGABRT);
  std::string text = "std::terminate called without an active exception";
  if (std::exception_ptr current = std::current_exception()) {
    std::string type = "an exception of unknown type";
    if (const std::type_info* t = abi::__cxa_current_exception_type()) {
      int status = 0;
      char* readable = abi::__cxa_demangle(t->name(), nullptr, nullptr, &status);
      type = status == 0 && readable ? readable : t->name();
      std::free(readable);
    }
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      text = type + ": " + e.what();
    } catch (...) {
      text = type;
    }
  }
  writeReport("uncaught exception", text.c_str(), -1);
  dieWith(SIGABRT);  // what std::terminate's default ends with
}

}  // namespace

bool setReportDirectory(std::string_view dir) {
  if (dir.size() >= kPathBytes) {
    gReportDir[0] = '\0';
    return false;
  }
  copyInto(gReportDir, kPathBytes, dir);
  return true;
}

void prepareThread() {
  static char stack[64 * 1024];
  stack_t s{};
  s.ss_sp = stack;
  s.ss_size = sizeof stack;
  sigaltstack(&s, nullptr);
}

bool preloadUnwinder() {
  void* frames[4];
  return backtrace(frames, 4) > 0;
}

bool installSignalHandlers() {
  if (gSignalsInstalled.exchange(true)) return true;
  struct sigaction sa {};
  sa.sa_sigaction = onFatalSignal;
  sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&sa.sa_mask);
  for (int sig : kFatalSignals) sigaddset(&sa.sa_mask, sig);  // one report at a time
  bool ok = true;
  for (int sig : kFatalSignals) ok = sigaction(sig, &sa, nullptr) == 0 && ok;
  return ok;
}

void setTerminateHandler(bool on) {
  if (on && !gTerminateInstalled.exchange(true)) {
    gPreviousTerminate = std::set_terminate(onTerminate);
  } else if (!on && gTerminateInstalled.exchange(false)) {
    std::set_terminate(gPreviousTerminate);
  }
}

bool signalHandlersInstalled() { return gSignalsInstalled.load(); }
bool terminateHandlerInstalled() { return gTerminateInstalled.load(); }

void remember(std::string_view line) {
  std::lock_guard lock(gLinesMutex);
  const unsigned slot = gLinesWritten.load() % kLines;
  gLineLength[slot] = static_cast<unsigned>(copyInto(gLines[slot], kLineBytes, line));
  gLinesWritten.fetch_add(1);
}

void setScene(std::string_view scene) { copyInto(gScene, sizeof gScene, scene); }
void setLevel(int level) { gLevel.store(level, std::memory_order_relaxed); }
void setRecord(std::string_view path) { copyInto(gRecord, sizeof gRecord, path); }
void faultInsideHandler() { gFaultInHandler.store(true); }
// The fault is the point: sanitized builds must let it happen, not report it as a bug.
__attribute__((no_sanitize("undefined"))) void writeToNowhere() { *gNowhere = 1; }

}  // namespace eng::crashhandler
