// The simulated analytics service's recent events.
//
//   expect-analytics "EVENT" [PARAM VALUE]...   some event of that name was sent with those parameter values
//   expect-analytics-count "EVENT" N            that many events of that name were sent
// Numbers compare as numbers (within 1e-9), other values as text.
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/console/ScriptCommands.h"
#include "platform/sdk/SdkServices.h"

namespace eng {

namespace {

// The type the parameter holds picks the comparison: text must match exactly, while a number needs
// want to be a number as well, so "3" matches both 3 and 3.0.
bool sameValue(const sdk::AnalyticsParameter& p, const std::string& want) {
  if (std::holds_alternative<std::string>(p.value)) return std::get<std::string>(p.value) == want;
  char* end = nullptr;
  const double w = std::strtod(want.c_str(), &end);
  // strtod stops at the first character it cannot use, so "3x" leaves end on the x and is refused.
  // Empty text would otherwise pass as 0, since end then already points at the terminator.
  if (want.empty() || *end) return false;
  const double got = std::holds_alternative<double>(p.value) ? std::get<double>(p.value)
                                                              : static_cast<double>(std::get<int64_t>(p.value));
  return std::fabs(got - w) <= 1e-9;
}

// Parameters the script does not mention are ignored, and a bare event name matches on the name
// alone. If an event carries the same parameter twice, the later one decides.
bool matches(const sdk::AnalyticsEvent& e, ScriptContext& s) {
  if (e.name != s.arg(0)) return false;
  for (size_t i = 1; i + 1 < s.argCount(); i += 2) {
    bool found = false;
    for (const auto& p : e.parameters)
      if (p.name == s.arg(i)) found = sameValue(p, s.arg(i + 1));
    if (!found) return false;
  }
  return true;
}

void expectAnalytics(ScriptContext& s) {
  // One name plus whole pairs makes an odd count: 1, 3 and 5 pass, while 0, 2 and 4 stop here.
  if (s.argCount() == 0 || s.argCount() % 2 == 0) s.error("usage: expect-analytics \"EVENT\" [PARAM VALUE]...");
  const auto& events = sdk::analytics().recent();
  for (const auto& e : events)
    if (matches(e, s)) return;
  std::string wanted = "an analytics event \"" + s.arg(0) + "\"";
  for (size_t i = 1; i + 1 < s.argCount(); i += 2) wanted += " " + s.arg(i) + "=" + s.arg(i + 1);
  std::string got;
  // Each hit overwrites got, so the failure shows the last event of that name in the list, or just
  // the list's size when there is none.
  for (const auto& e : events)
    if (e.name == s.arg(0)) got = "\"" + e.name + "\" " + sdk::parametersText(e.parameters);
  s.fail(wanted, got.empty() ? "none among " + std::to_string(events.size()) + " event(s)" : got);
}

[[maybe_unused]] const bool registered = [] {
  registerScriptCommand("expect-analytics", "expect-analytics \"EVENT\" [PARAM VALUE]...", expectAnalytics);
  registerScriptCommand("expect-analytics-count", "expect-analytics-count \"EVENT\" N", [](ScriptContext& s) {
    s.expectArgs(2, 2);
    const int want = s.integer(1);
    if (want < 0) s.error("the count must be zero or more");
    int got = 0;
    // Each name match adds 1, so an expected count of 0 asserts that recent() holds no such event.
    for (const auto& e : sdk::analytics().recent()) got += e.name == s.arg(0);
    if (got != want) s.fail(std::to_string(want) + " analytics event(s) \"" + s.arg(0) + "\"", std::to_string(got));
  });
  return true;
}();

}  // namespace

}  // namespace eng
