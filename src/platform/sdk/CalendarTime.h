// Calendar time as the rewards components keep it: local date-times as 100-ns ticks since
// midnight of 1 January of year 1, the round-trip text form ("2026-12-25T08:30:00.0000000+01:00",
// seven fractional digits), and local calendar days for the daily rollover at midnight.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace sdk {

using TimePoint = std::chrono::system_clock::time_point;

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
// The last tick of 31 December 9999, the latest date-time the tick count can name.
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

// The local date-time of `t` as ticks.
int64_t localTicks(TimePoint t);
// A stored tick count: a decimal 64-bit integer from 0 to kMaxTicks, nothing else.
std::optional<int64_t> parseTicks(const std::string& text);

// Round-trip text of `t` in local time with its offset from UTC.
std::string roundTripText(TimePoint t);
// The instant a round-trip text names ("Z" or an offset); nothing when it is not one.
std::optional<TimePoint> parseRoundTrip(const std::string& text);

// The date-time stored under `key` as round-trip text; nothing when absent. A text that is
// not one (changed outside the game) is logged once and deleted, so it counts as absent.
std::optional<TimePoint> storedTime(const char* key);

// Local calendar day of `t`, counted from 1 January of year 1 (day 0).
int64_t localDay(TimePoint t);
// The first local midnight after `t`.
TimePoint nextLocalMidnight(TimePoint t);

}  // namespace sdk
