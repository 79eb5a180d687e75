// The captured log: expect-log, expect-no-log, expect-log-count, expect-log-order, log-clear.
// Lines count when they contain the text, since the session began or the last log-clear.
#include <optional>

#include "platform/console/ScriptCommands.h"
#include "platform/console/ScriptRunner.h"
#include "platform/engine/Log.h"

namespace eng {

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Searches in stored order and stops at the first match, comparing case-sensitively. The line is
// returned as a copy, so it does not depend on the sink's storage afterwards.
std::optional<LogLine> firstContaining(const CaptureSink& log, const std::string& text) {
  for (const auto& line : log.lines())
    if (line.text.find(text) != std::string::npos) return line;
  return std::nullopt;
}

[[maybe_unused]] const bool registered = [] {
  registerScriptCommand("expect-log", "expect-log \"TEXT\"", [](ScriptContext& s) {
    s.expectArgs(1, 1);
    const CaptureSink& log = s.session().log();
    if (!firstContaining(log, s.arg(0)))
      s.fail("a log line containing " + quoted(s.arg(0)),
             "none among " + std::to_string(log.lines().size()) + " line(s)");
  });
  registerScriptCommand("expect-no-log", "expect-no-log \"TEXT\"", [](ScriptContext& s) {
    s.expectArgs(1, 1);
    // The offending line is kept so that the failure can show it in full, not just the text
    // searched for.
    if (const auto line = firstContaining(s.session().log(), s.arg(0)))
      s.fail("no log line containing " + quoted(s.arg(0)), quoted(line->text));
  });
  registerScriptCommand("expect-log-count", "expect-log-count \"TEXT\" N", [](ScriptContext& s) {
    s.expectArgs(2, 2);
    const int want = s.integer(1);
    if (want < 0) s.error("the count must be zero or more");
    const int got = s.session().log().count(s.arg(0));
    if (got != want) s.fail(std::to_string(want) + " log line(s) containing " + quoted(s.arg(0)), std::to_string(got));
  });
  // Each text on a line after the line of the one before it.
  registerScriptCommand("expect-log-order", "expect-log-order \"TEXT\" \"TEXT\"...", [](ScriptContext& s) {
    // One text alone has no order to check. There is no upper limit, so the count is tested
    // directly.
    if (s.argCount() < 2) s.error("expected two texts or more");
    const auto& lines = s.session().log().lines();
    size_t next = 0;
    for (size_t i = 0; i < s.argCount(); ++i) {
      while (next < lines.size() && lines[next].text.find(s.arg(i)) == std::string::npos) ++next;
      if (next == lines.size())
        s.fail("a log line containing " + quoted(s.arg(i)) + (i ? " after one containing " + quoted(s.arg(i - 1)) : ""),
               "none");
      // Steps past the matched line, so one line cannot stand for two texts even if it contains
      // both.
      ++next;
    }
  });
  registerScriptCommand("log-clear", "log-clear", [](ScriptContext& s) {
    s.expectArgs(0, 0);
    s.session().log().clear();
  });
  return true;
}();

}  // namespace

}  // namespace eng
