// The crash handler behind CrashReporter: memory prepared before any crash, the handlers for
// fatal signals and std::terminate, and the report writer they share. Everything the signal
// handler touches is fixed-size and written beforehand; it calls only async-signal-safe
// functions (open, write, close, clock_gettime, sigaction, sigprocmask, raise, _exit) and
// glibc's backtrace, whose unwinder is loaded in advance so it does not allocate.
#pragma once

#include <string_view>

namespace eng::crashhandler {

// The directory reports go to; false (and nothing kept) when the path does not fit.
bool setReportDirectory(std::string_view dir);
// An alternate signal stack for the calling thread, so a stack overflow still gets a report.
void prepareThread();
// Loads the unwinder; false when no backtrace can be taken on this system.
bool preloadUnwinder();

bool installSignalHandlers();
void setTerminateHandler(bool on);
bool signalHandlersInstalled();
bool terminateHandlerInstalled();

// The last log lines, kept for a report (any thread).
void remember(std::string_view line);
void setScene(std::string_view scene);
void setLevel(int level);
void setRecord(std::string_view path);

// The crash tests' faults: an invalid write now, or one inside the handler when it next runs.
void writeToNowhere();
void faultInsideHandler();

}  // namespace eng::crashhandler
