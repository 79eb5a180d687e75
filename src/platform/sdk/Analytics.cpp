/*
 * Stamps each event with the wall-clock time, appends it to the file when a path is set, and then
 * adds it to a bounded in-memory queue. The memory copy is made whether or not the write worked.
 */
#include "platform/sdk/Analytics.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/WallClock.h"

namespace sdk {

namespace {

std::string isoTime(std::chrono::system_clock::time_point t) {
  const std::time_t secs = std::chrono::system_clock::to_time_t(t);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&secs, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms < 0 ? ms + 1000 : ms));
  return text;
}

const char* typeName(const AnalyticsParameter& p) {
  // The cases follow the order of the alternatives in AnalyticsParameter::value, so reordering the
  // variant would mislabel the types.
  switch (p.value.index()) {
    case 0: return "string";
    case 1: return "long";
    default: return "double";
  }
}

// The ordered JSON type keeps keys as inserted, here name, parameters, time; the plain type would
// sort them.
nlohmann::ordered_json toJson(const AnalyticsEvent& e) {
  nlohmann::ordered_json params = nlohmann::ordered_json::array();
  for (const AnalyticsParameter& p : e.parameters) {
    nlohmann::ordered_json one;
    one["name"] = p.name;
    one["type"] = typeName(p);
    // Assigning the held alternative keeps its JSON type, so numbers are written unquoted.
    std::visit([&one](const auto& v) { one["value"] = v; }, p.value);
    params.push_back(std::move(one));
  }
  nlohmann::ordered_json line;
  line["name"] = e.name;
  line["parameters"] = std::move(params);
  line["time"] = e.time;
  return line;
}

}  // namespace

std::string AnalyticsParameter::valueText() const {
  if (auto s = std::get_if<std::string>(&value)) return *s;
  if (auto i = std::get_if<int64_t>(&value)) return std::to_string(*i);
  return nlohmann::json(std::get<double>(value)).dump();  // shortest text that reads back the same
}

std::string parametersText(const std::vector<AnalyticsParameter>& parameters) {
  std::string text;
  for (const AnalyticsParameter& p : parameters) {
    if (!text.empty()) text += ", ";
    text += p.name + "=" + p.valueText();
  }
  return text;
}

void Analytics::setFile(const std::string& path) {
  path_ = path;
  // A new path gets its own chance to report a failure.
  writeFailureReported_ = false;
}

void Analytics::logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  AnalyticsEvent e{name, parameters, isoTime(eng::WallClock::now())};
  if (!path_.empty()) {
    std::ofstream out(path_, std::ios::app);
    // An indent of -1 keeps the object on one line, and the replace handler substitutes invalid
    // UTF-8, where the default handler would throw.
    out << toJson(e).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.flush();
    // Tested after the flush, because a buffered write may fail only then; a failed open shows up
    // here too.
    if (!out && !writeFailureReported_) {
      writeFailureReported_ = true;
      eng::Log::error("Analytics: cannot write " + path_ + "; events are kept in memory only");
    }
  }
  // The event is moved only now, since toJson above still reads it. The 257th event pushes out the
  // oldest.
  recent_.push_back(std::move(e));
  while (recent_.size() > kKeptEvents) recent_.pop_front();
}

}  // namespace sdk
