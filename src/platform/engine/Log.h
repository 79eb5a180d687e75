// Diagnostic log: plain, error and event lines, fanned out to sinks.
// Event lines are plain lines that carry the colour markup "<color=#RRGGBB><b>...</b></color>";
// the markup is kept verbatim in the text and only rendered by the terminal sink.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Plain, Error, Event };

struct LogLine {
  LogLevel level;
  std::string text;
};

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void write(const LogLine& line) = 0;
};

// Writes to stderr; renders colour markup as ANSI only when stderr is a terminal.
class StderrSink : public LogSink {
 public:
  explicit StderrSink(bool colour);
  void write(const LogLine& line) override;

 private:
  bool colour_;
};

// Appends every line to a file, flushed per line so a crash loses nothing already logged.
// A file grown past `keepBytes` by earlier runs is first moved aside to `path` + ".1"
// (replacing the one before): the log keeps the last runs without growing for ever.
class FileSink : public LogSink {
 public:
  static constexpr std::uintmax_t kKeepBytes = 256 * 1024;
  explicit FileSink(const std::string& path, std::uintmax_t keepBytes = kKeepBytes);
  ~FileSink() override;
  bool ok() const { return file_ != nullptr; }
  void write(const LogLine& line) override;

 private:
  std::FILE* file_ = nullptr;
};

// Keeps lines in memory for tests and the console. A worker thread may log while the main
// thread reads (the crash reporter's start-up check does): reads take a copy under the lock.
class CaptureSink : public LogSink {
 public:
  void write(const LogLine& line) override;
  std::vector<LogLine> lines() const;
  void clear();
  bool contains(std::string_view text) const;
  int count(std::string_view text) const;

 private:
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
};

class Log {
 public:
  static void print(std::string_view text);  // plain or event line (markup decides)
  static void error(std::string_view text);

  static void addSink(std::shared_ptr<LogSink> sink);
  static void removeSink(const std::shared_ptr<LogSink>& sink);
  static void clearSinks();

  // Text with the colour markup turned into ANSI escapes (or stripped when colour is false).
  static std::string renderMarkup(std::string_view text, bool colour);

 private:
  static void write(LogLevel level, std::string_view text);
};

}  // namespace eng
