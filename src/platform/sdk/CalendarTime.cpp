/*
 * Converts between clock instants and local ticks, round-trip text and day numbers. Conversions
 * out of an instant go through localParts, which splits it into local calendar fields and a
 * sub-second rest. Parsing round-trip text uses the offset written in it and never the device's
 * time zone, whereas ticks and day numbers of one instant change with that zone.
 */
#include "platform/sdk/CalendarTime.h"

#include <charconv>
#include <cstdio>
#include <ctime>

#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"

namespace sdk {

namespace {

using std::chrono::duration_cast;
using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;

// Days from 1 January 1970 of a proleptic Gregorian date (Howard Hinnant's algorithm).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
  // The year is counted from March, which puts the leap day last; January and February therefore
  // belong to the year before.
  y -= m <= 2;
  // Division truncates towards zero, so negative years are shifted first to round down to their
  // 400-year era.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // Days since 1 March. For 1 May the shifted month is 2, and (153 * 2 + 2) / 5 + 1 - 1 = 61, the
  // days of March and April.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days, and 719468 days separate 1 March of year 0 from 1 January
  // 1970.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
constexpr int64_t kDaysFromYearOneTo1970 = 719162;

struct LocalParts {
  std::tm tm{};
  int64_t subSecondTicks = 0;
};

LocalParts localParts(TimePoint t) {
  const auto since = duration_cast<Ticks>(t.time_since_epoch());
  int64_t secs = since.count() / kTicksPerSecond;
  int64_t sub = since.count() % kTicksPerSecond;
  // Before 1970 the remainder is negative, so a second is borrowed: -0.25 s becomes second -1 plus
  // 7,500,000 ticks.
  if (sub < 0) {
    sub += kTicksPerSecond;
    --secs;
  }
  LocalParts p;
  const std::time_t tt = static_cast<std::time_t>(secs);
  localtime_r(&tt, &p.tm);
  p.subSecondTicks = sub;
  return p;
}

int64_t dayOf(const std::tm& tm) {
  return daysFromCivil(tm.tm_year + 1900, static_cast<unsigned>(tm.tm_mon + 1), static_cast<unsigned>(tm.tm_mday)) +
         kDaysFromYearOneTo1970;
}

// Accepts ASCII digits only, with no sign or space. `out` may hold a partial number after a
// failure, so it counts only when this returns true.
bool digits(const std::string& s, size_t at, size_t n, int& out) {
  if (at + n > s.size()) return false;
  out = 0;
  for (size_t i = at; i < at + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

}  // namespace

// Local midnight of 1 January 1970 is day 719162 and gives 621,355,968,000,000,000 ticks.
int64_t localTicks(TimePoint t) {
  const LocalParts p = localParts(t);
  const int64_t secondsOfDay = p.tm.tm_hour * 3600 + p.tm.tm_min * 60 + p.tm.tm_sec;
  return dayOf(p.tm) * kTicksPerDay + secondsOfDay * kTicksPerSecond + p.subSecondTicks;
}

std::optional<int64_t> parseTicks(const std::string& text) {
  // kMaxTicks has 19 digits, so longer text is refused, even when the extra digits are leading
  // zeros.
  if (text.empty() || text.size() > 19) return std::nullopt;
  int64_t v = 0;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Nineteen digits can still exceed 64 bits, which from_chars reports through `ec`; the last test
  // applies the calendar limit.
  if (ec != std::errc() || end != text.data() + text.size() || v > kMaxTicks) return std::nullopt;
  return v;
}

std::string roundTripText(TimePoint t) {
  const LocalParts p = localParts(t);
  const long offset = p.tm.tm_gmtoff;  // seconds east of UTC
  // The sign is printed separately, so hours and minutes come from the magnitude: -12600 s gives
  // "-03:30".
  const long off = offset < 0 ? -offset : offset;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%c%02ld:%02ld", p.tm.tm_year + 1900,
                p.tm.tm_mon + 1, p.tm.tm_mday, p.tm.tm_hour, p.tm.tm_min, p.tm.tm_sec,
                static_cast<long long>(p.subSecondTicks), offset < 0 ? '-' : '+', off / 3600, (off % 3600) / 60);
  return buf;
}

std::optional<TimePoint> parseRoundTrip(const std::string& s) {
  // yyyy-MM-ddTHH:mm:ss.fffffff then Z or +hh:mm / -hh:mm
  int y, mo, d, h, mi, se, frac = 0;
  // The shortest valid text is 27 characters plus "Z". Checking the size first keeps the fixed
  // positions below within the string.
  if (s.size() < 28 || !digits(s, 0, 4, y) || s[4] != '-' || !digits(s, 5, 2, mo) || s[7] != '-' ||
      !digits(s, 8, 2, d) || s[10] != 'T' || !digits(s, 11, 2, h) || s[13] != ':' || !digits(s, 14, 2, mi) ||
      s[16] != ':' || !digits(s, 17, 2, se) || s[19] != '.' || !digits(s, 20, 7, frac))
    return std::nullopt;
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || se > 59) return std::nullopt;
  // February is given 29 days here, and the next check refuses the 29th outside leap years: 2000
  // has one, 2100 does not.
  static constexpr int kMonthDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (d > kMonthDays[mo - 1] || (mo == 2 && d == 29 && !leap)) return std::nullopt;
  int offsetSeconds = 0;
  const std::string zone = s.substr(27);
  if (zone != "Z") {
    int oh, om;
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || !digits(zone, 1, 2, oh) || zone[3] != ':' ||
        !digits(zone, 4, 2, om) || oh > 14 || om > 59)
      return std::nullopt;
    offsetSeconds = (oh * 3600 + om * 60) * (zone[0] == '-' ? -1 : 1);
  }
  const int64_t days = daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
  // Subtracting the offset yields UTC: 08:30 at +01:00 becomes 07:30.
  const int64_t utcSeconds = days * 86'400 + h * 3600 + mi * 60 + se - offsetSeconds;
  return TimePoint(duration_cast<TimePoint::duration>(Ticks(utcSeconds * kTicksPerSecond + frac)));
}

std::optional<TimePoint> storedTime(const char* key) {
  eng::PreferenceStore& store = eng::prefs();
  if (!store.hasKey(key)) return std::nullopt;
  const std::string text = store.getString(key);
  if (auto t = parseRoundTrip(text)) return t;
  eng::Log::error(std::string(key) + " \"" + text + "\" is not a date-time: treated as absent");
  store.deleteKey(key);
  return std::nullopt;
}

// Differences between these numbers count calendar days, even across a day of 23 or 25 hours.
int64_t localDay(TimePoint t) { return dayOf(localParts(t).tm); }

TimePoint nextLocalMidnight(TimePoint t) {
  std::tm tm = localParts(t).tm;
  // mktime normalises the overflow, so 32 December becomes 1 January of the next year.
  tm.tm_mday += 1;
  tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
  tm.tm_isdst = -1;  // let the library decide across a daylight-saving change
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

}  // namespace sdk
