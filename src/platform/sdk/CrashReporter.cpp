/*
 * Turns the crash handler into a service the program switches on, and follows up its reports on
 * the next start. Log lines flow through a sink into the handler's memory from the moment
 * configure has run. The first use of the default instance creates the crashes directory and
 * installs the signal handlers; it reads the data directory only that once, so configure has to
 * come earlier. A later run finds reports not yet listed, adds readable function names, logs them
 * and records them as announced. The rest crashes on purpose for tests and builds report names
 * without the C library's calendar.
 */
#include "platform/sdk/CrashReporter.h"

#include <cxxabi.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/sdk/CrashHandler.h"

namespace eng {

namespace {

namespace fs = std::filesystem;

// Sits in the crashes directory beside the reports; its name lacks the "crash-" prefix, so the
// scan for reports passes over it.
constexpr const char* kAnnouncedList = "announced.txt";

// The mutex guards dataDirectory and forced, not worker. The destructor joins because destroying a
// joinable std::thread calls std::terminate.
struct State {
  std::mutex mutex;
  std::string dataDirectory;
  std::optional<CrashDependencyStatus> forced;
  std::thread worker;
  ~State() {
    if (worker.joinable()) worker.join();
  }
};

State& state() {
  static State s;
  return s;
}

// Keeps the last log lines where a report can reach them.
class RingSink : public LogSink {
 public:
  void write(const LogLine& line) override {
    // The ring stores bare text, so an error's level survives only as this prefix.
    crashhandler::remember(line.level == LogLevel::Error ? "error: " + line.text : line.text);
  }
};

// Tests the data directory itself, not its crashes subdirectory, which defaultInstance creates
// later.
CrashDependencyStatus realCheck(const std::string& dataDirectory) {
  if (dataDirectory.empty()) return CrashDependencyStatus::UnavailableMissing;
  if (::access(dataDirectory.c_str(), W_OK) != 0) return CrashDependencyStatus::UnavailablePermission;
  if (!crashhandler::preloadUnwinder()) return CrashDependencyStatus::UnavailableMissing;
  return CrashDependencyStatus::Available;
}

// The handler writes the symbols as the linker knows them; the next start adds the readable
// names beside them ("path(_ZN3eng...+0x7)[0x...]  eng::...()"), where no signal limits it.
void addReadableNames(const fs::path& report) {
  std::ifstream in(report);
  std::ostringstream out;
  bool inTrace = false;
  for (std::string line; std::getline(in, line);) {
    // The flag is cleared before a line is examined and set after it, so neither heading is taken
    // for a stack frame.
    if (line == "Last log lines:") inTrace = false;
    const size_t open = line.find('('), plus = line.find('+', open);
    // Example: in "app(_Z1fv+0x7)[0x4011]" open is 3 and plus is 9, so the five characters "_Z1fv"
    // are demangled and "  f()" is appended. A frame without a symbol, "app(+0x7)", fails plus >
    // open + 1.
    if (inTrace && open != std::string::npos && plus != std::string::npos && plus > open + 1) {
      int status = 0;
      char* readable = abi::__cxa_demangle(line.substr(open + 1, plus - open - 1).c_str(), nullptr, nullptr, &status);
      // Names that are not mangled C++, such as main, give a non-zero status and the line stays as
      // it was.
      if (status == 0 && readable) line += "  " + std::string(readable);
      std::free(readable);
    }
    if (line == "Backtrace:") inTrace = true;
    out << line << '\n';
  }
  in.close();
  // The new text goes to a neighbouring file and is renamed over the report; if the rename fails,
  // the original stays in place.
  const fs::path readable = report.string() + ".readable";
  std::ofstream(readable) << out.str();
  std::error_code ec;
  fs::rename(readable, report, ec);
}

}  // namespace

// The crash tests' functions are kept out of line and exported, so a report's backtrace names
// them; none is marked as not returning, so each call's return address stays inside its caller,
// and none is split into a hot and a cold part (the cold part would have no exported name).
#define BUSLINE_NAMED_IN_BACKTRACES __attribute__((noinline, optimize("no-reorder-blocks-and-partition")))

BUSLINE_NAMED_IN_BACKTRACES void throwOnPurpose(bool really) {
  if (really) throw std::runtime_error("thrown on purpose by the crash test");
}

// The exception leaves a function that promised not to throw: nothing on the way up can catch
// it, so it reaches std::terminate however the caller guards its calls.
BUSLINE_NAMED_IN_BACKTRACES void crashWithUncaughtException() noexcept {
  throwOnPurpose(true);
  Log::error("The exception thrown on purpose was not thrown");
}

// The division by zero is the point: sanitized builds must let it trap, not report it as a bug.
BUSLINE_NAMED_IN_BACKTRACES __attribute__((no_sanitize("undefined"))) void crashWithSignal(const std::string& how) {
  // For "in-handler" the caller has already armed the second fault; this write only gets the
  // handler running.
  if (how == "segv" || how == "in-handler") {
    crashhandler::writeToNowhere();
  } else if (how == "fpe") {
    // volatile keeps the compiler from working out or dropping the division.
    volatile int zero = 0;
    volatile int one = 1;
    one = one / zero;
  } else if (how == "ill") {
    __builtin_trap();
  } else if (how == "bus") {
    std::raise(SIGBUS);
  } else {
    std::abort();
  }
}

const char* dependencyStatusName(CrashDependencyStatus s) {
  switch (s) {
    case CrashDependencyStatus::Available: return "Available";
    case CrashDependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case CrashDependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case CrashDependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case CrashDependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case CrashDependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "UnavailableOther";
}

void CrashReporter::configure(const std::string& dataDirectory) {
  {
    std::lock_guard lock(state().mutex);
    state().dataDirectory = dataDirectory;
  }
  crashhandler::prepareThread();
  // A static initialiser runs once, so calling configure again changes the directory without
  // adding a second sink, which would store each line twice.
  static const bool sinkAdded = (Log::addSink(std::make_shared<RingSink>()), true);
  (void)sinkAdded;
}

void CrashReporter::checkAndFixDependenciesAsync(std::function<void(CrashDependencyStatus)> continuation) {
  // Assigning to a std::thread that is still joinable calls std::terminate, so an earlier worker
  // is joined first.
  waitForDependencyCheck();
  std::string dir;
  std::optional<CrashDependencyStatus> forced;
  {
    // The worker gets copies, so a directory or forced status set later affects only later checks.
    std::lock_guard lock(state().mutex);
    dir = state().dataDirectory;
    forced = state().forced;
  }
  state().worker = std::thread([dir, forced, continuation = std::move(continuation)] {
    continuation(forced ? *forced : realCheck(dir));
  });
}

void CrashReporter::waitForDependencyCheck() {
  // A continuation may call this on the worker itself; a thread cannot join itself, so the call
  // then returns at once.
  if (state().worker.joinable() && state().worker.get_id() != std::this_thread::get_id()) state().worker.join();
}

void CrashReporter::forceDependencyStatus(std::optional<CrashDependencyStatus> status) {
  std::lock_guard lock(state().mutex);
  state().forced = status;
}

CrashReporter& CrashReporter::defaultInstance() {
  // The static's initialiser runs once even when several threads arrive together, and the instance
  // is never deleted.
  static CrashReporter* instance = [] {
    const std::string dir = reportDirectory();
    std::error_code ec;
    // create_directories returns false for a directory that already exists, so its result is
    // dropped and ec decides.
    if (dir.empty() || (fs::create_directories(dir, ec), ec) || !fs::is_directory(dir, ec) ||
        !crashhandler::setReportDirectory(dir))
      Log::error("Crash reports cannot be written to " + (dir.empty() ? std::string("a data directory") : dir) +
                 (ec ? ": " + ec.message() : std::string()) + "; a crash will still end the game");
    // Loaded now, whatever the check found: the handler's first backtrace must not load it.
    crashhandler::preloadUnwinder();
    // Installed even when the directory failed: the handler then finds no path, writes nothing and
    // still ends the process with the signal.
    crashhandler::installSignalHandlers();
    return new CrashReporter();
  }();
  return *instance;
}

void CrashReporter::log(std::string_view line) { crashhandler::remember("[crash reporter] " + std::string(line)); }

void CrashReporter::setReportUncaughtExceptionsAsFatal(bool on) { crashhandler::setTerminateHandler(on); }

bool CrashReporter::enabled() { return crashhandler::signalHandlersInstalled(); }
bool CrashReporter::reportsUncaughtExceptions() { return crashhandler::terminateHandlerInstalled(); }

void CrashReporter::setScene(std::string_view scene) { crashhandler::setScene(scene); }
void CrashReporter::setLevel(int level) { crashhandler::setLevel(level); }

void CrashReporter::setRecord(std::string_view path) { crashhandler::setRecord(path); }

// Takes the state's mutex, which is not recursive, so a caller must not hold it.
std::string CrashReporter::reportDirectory() {
  std::lock_guard lock(state().mutex);
  return state().dataDirectory.empty() ? std::string() : state().dataDirectory + "/crashes";
}

std::vector<std::string> CrashReporter::announceEarlierReports() {
  std::vector<std::string> fresh;
  const std::string dir = reportDirectory();
  std::error_code ec;
  if (dir.empty() || !fs::is_directory(dir, ec)) return fresh;
  std::set<std::string> announced;
  {
    std::ifstream list(dir + "/" + kAnnouncedList);
    for (std::string name; std::getline(list, name);) announced.insert(name);
  }
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    // The extension test also skips a leftover "crash-....txt.readable".
    if (name.rfind("crash-", 0) == 0 && entry.path().extension() == ".txt" && !announced.count(name))
      fresh.push_back(name);
  }
  // The zero-padded UTC times make name order time order, down to the second.
  std::sort(fresh.begin(), fresh.end());
  std::ofstream list(dir + "/" + kAnnouncedList, std::ios::app);
  for (auto& name : fresh) {
    addReadableNames(dir + "/" + name);
    Log::error("The last run crashed; its crash report is " + dir + "/" + name);
    list << name << '\n';
    // The list keeps bare file names, while the caller gets full paths.
    name = dir + "/" + name;
  }
  return fresh;
}

const char* CrashReporter::crashKinds() { return "segv|abort|fpe|ill|bus|exception|in-handler"; }

bool CrashReporter::crashOnPurpose(const std::string& how) {
  if (how == "exception") crashWithUncaughtException();
  if (how == "in-handler") crashhandler::faultInsideHandler();
  if (how == "segv" || how == "abort" || how == "fpe" || how == "ill" || how == "bus" || how == "in-handler")
    crashWithSignal(how);
  return false;
}

namespace crashreport {

// Example: 5097600 seconds is day 59, shifted to 719527. That gives era 4, doe 135139, yoe 370,
// doy 0 and mp 0, so 1970-03-01 and "crash-19700301-000000.txt".
void fileNameFor(long long unixSeconds, char* out) {
  // Days since 1970-01-01 to a civil date (proleptic Gregorian), as in H. Hinnant's algorithm.
  long long days = unixSeconds / 86400;
  long long secs = unixSeconds % 86400;
  // Division truncates towards zero, so -1 gives day 0 and second -1; this turns it into day -1,
  // second 86399.
  if (secs < 0) {
    secs += 86400;
    --days;
  }
  // Counts from 0000-03-01 instead, so a leap day falls at the end of its year.
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long doe = days - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0; January and February are 10 and 11 and belong to the next civil
  // year, hence the + 1 below.
  const long long mp = (5 * doy + 2) / 153;
  const long long day = doy - (153 * mp + 2) / 5 + 1;
  const long long month = mp < 10 ? mp + 3 : mp - 9;
  const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  const long long fields[] = {year, month, day, secs / 3600, secs / 60 % 60, secs % 60};
  const int widths[] = {4, 2, 2, 2, 2, 2};
  char* p = out;
  for (const char* s = "crash-"; *s;) *p++ = *s++;
  for (int f = 0; f < 6; ++f) {
    if (f == 3) *p++ = '-';
    long long v = fields[f] < 0 ? 0 : fields[f];
    // Digits are filled from the right, which pads with zeros: 7 in two places becomes "07".
    for (int d = widths[f] - 1; d >= 0; --d) {
      p[d] = static_cast<char>('0' + v % 10);
      v /= 10;
    }
    p += widths[f];
  }
  for (const char* s = ".txt"; *s;) *p++ = *s++;
  *p = '\0';
}

}  // namespace crashreport

}  // namespace eng
