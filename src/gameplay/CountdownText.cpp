#include "gameplay/CountdownText.h"

#include <cmath>
#include <cstdio>

namespace gameplay {

std::string minutesSeconds(double seconds) {
  if (!std::isfinite(seconds)) return "00:00";
  // Only the time within the hour is written, so the span is taken modulo an hour before it
  // becomes an integer: a span of any length (a countdown table may hold 9.2e18 s) converts safely.
  const double millis = std::round(std::fmod(std::fabs(seconds), 3600.0) * 1000);
  const long long whole = static_cast<long long>(millis) % 3600000 / 1000;
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld", whole / 60, whole % 60);
  return text;
}

std::string wholeSeconds(float seconds) { return std::to_string(static_cast<int>(seconds)) + " s"; }

}  // namespace gameplay
