/*
 * Hands each log line to every registered sink and implements the terminal, file and memory sinks.
 * Log::print and Log::error choose the level, then Log::write calls the sinks one after another,
 * in the order they were added, on the thread that logs. The lock on the sink list is held
 * throughout and is not recursive, so a sink's write must not log or add or remove sinks.
 */
#include "platform/engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace eng {

namespace {
// Only the crash-reporting continuation may log from a worker thread, so sinks are guarded.
std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}
// Hold sinkMutex() for as long as the returned reference is in use.
std::vector<std::shared_ptr<LogSink>>& sinks() {
  static std::vector<std::shared_ptr<LogSink>> s;
  return s;
}

// Makes a 24-bit foreground escape: "#FF8000" gives 255;128;0, the middle pair being 8 * 16 + 0.
// Text of another shape gives cyan, and a character that is no hex digit counts as 0.
std::string ansiForColour(std::string_view hex) {
  if (hex.size() != 7 || hex[0] != '#') return "\x1b[36m";
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
  };
  int r = nibble(hex[1]) * 16 + nibble(hex[2]);
  int g = nibble(hex[3]) * 16 + nibble(hex[4]);
  int b = nibble(hex[5]) * 16 + nibble(hex[6]);
  return "\x1b[38;2;" + std::to_string(r) + ";" + std::to_string(g) + ";" + std::to_string(b) + "m";
}
}  // namespace

StderrSink::StderrSink(bool colour) : colour_(colour) {}

void StderrSink::write(const LogLine& line) {
  std::string text = Log::renderMarkup(line.text, colour_);
  if (line.level == LogLevel::Error) {
    if (colour_) std::fprintf(stderr, "\x1b[31m%s\x1b[0m\n", text.c_str());
    else std::fprintf(stderr, "error: %s\n", text.c_str());
  } else {
    std::fprintf(stderr, "%s\n", text.c_str());
  }
}

namespace {

// The size is checked only on opening, so one run may grow the file past keepBytes. A missing file
// sets ec and skips the rename; if the rename fails, lines are appended to the large file.
std::FILE* openAfterMovingAsideIfLarge(const std::string& path, std::uintmax_t keepBytes) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // A rename replaces the older file in one step: a crash leaves one log or the other, whole.
  if (!ec && size > keepBytes) std::filesystem::rename(path, path + ".1", ec);
  return std::fopen(path.c_str(), "a");
}

}  // namespace

FileSink::FileSink(const std::string& path, std::uintmax_t keepBytes)
    : file_(openAfterMovingAsideIfLarge(path, keepBytes)) {}

FileSink::~FileSink() {
  if (file_) std::fclose(file_);
}

void FileSink::write(const LogLine& line) {
  // The file could not be opened: lines are dropped quietly, and ok() is how a caller finds out.
  if (!file_) return;
  // Each prefix is two characters wide, so the texts line up.
  const char* prefix = line.level == LogLevel::Error ? "E " : line.level == LogLevel::Event ? "V " : "  ";
  std::fprintf(file_, "%s%s\n", prefix, line.text.c_str());
  std::fflush(file_);
}

void CaptureSink::write(const LogLine& line) {
  // A lock of its own, because the readers below do not hold the sink list's lock.
  std::lock_guard lock(mutex_);
  lines_.push_back(line);
}

std::vector<LogLine> CaptureSink::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

void CaptureSink::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

bool CaptureSink::contains(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

// Counts lines, not occurrences: a line holding the text twice adds one.
int CaptureSink::count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.text.find(text) != std::string::npos;
  }));
}

void Log::print(std::string_view text) {
  // The colour tag alone decides; a line with only "<b>" stays Plain.
  bool event = text.find("<color=") != std::string_view::npos;
  write(event ? LogLevel::Event : LogLevel::Plain, text);
}

void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view text) {
  LogLine line{level, std::string(text)};
  // Holding the lock while writing keeps lines from two threads whole in each sink, and means a
  // sink gets no more lines once removeSink has returned.
  std::lock_guard lock(sinkMutex());
  for (auto& s : sinks()) s->write(line);
}

void Log::addSink(std::shared_ptr<LogSink> sink) {
  std::lock_guard lock(sinkMutex());
  sinks().push_back(std::move(sink));
}

void Log::removeSink(const std::shared_ptr<LogSink>& sink) {
  std::lock_guard lock(sinkMutex());
  auto& s = sinks();
  // Removes every entry for this sink, should it have been added more than once.
  s.erase(std::remove(s.begin(), s.end(), sink), s.end());
}

void Log::clearSinks() {
  std::lock_guard lock(sinkMutex());
  sinks().clear();
}

std::string Log::renderMarkup(std::string_view text, bool colour) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      // In "a < b <b>" the first '<' pairs with the last '>', giving the unknown tag " b <b". Only
      // that one '<' is then copied, so the real "<b>" is still found later.
      size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        std::string_view tag = text.substr(i + 1, close - i - 1);
        bool known = true;
        if (tag.rfind("color=", 0) == 0) {
          if (colour) out += ansiForColour(tag.substr(6));
        } else if (tag == "b") {
          if (colour) out += "\x1b[1m";
        } else if (tag == "/b" || tag == "/color") {
          // The reset ends bold and colour alike, whichever tag closes.
          if (colour) out += "\x1b[0m";
        } else {
          known = false;
        }
        if (known) {
          i = close + 1;
          continue;
        }
      }
    }
    out += text[i++];
  }
  return out;
}

}  // namespace eng
