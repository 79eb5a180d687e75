// The simulated analytics service: each event is written as one JSON object per line to
// analytics.jsonl in the data directory (name, parameters in order with their types, the
// wall-clock time), and the last events are kept in memory for tests. A failed write is
// reported once in the log and never stops the game.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <variant>
#include <vector>

namespace sdk {

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, int64_t, double> value;

  AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
  AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
  AnalyticsParameter(std::string n, int64_t v) : name(std::move(n)), value(v) {}
  AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}
  std::string valueText() const;  // the value as text ("0.002", "USD", "3")
};

// "name=value, name=value", the parameter list as text.
std::string parametersText(const std::vector<AnalyticsParameter>& parameters);

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;
  std::string time;  // ISO 8601 UTC of the wall clock
};

class Analytics {
 public:
  static constexpr size_t kKeptEvents = 256;

  // The file events go to; empty (the default): memory only.
  void setFile(const std::string& path);
  void logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
  const std::deque<AnalyticsEvent>& recent() const { return recent_; }
  void clearRecent() { recent_.clear(); }

 private:
  std::string path_;
  bool writeFailureReported_ = false;
  std::deque<AnalyticsEvent> recent_;
};

}  // namespace sdk
