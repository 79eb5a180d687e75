#include "gameplay/CountdownText.h"

#include <cstdio>
#include <cstdlib>

namespace gameplay {

std::string minutesSeconds(double seconds) {
  const long long millis = static_cast<long long>(seconds * 1000 + (seconds >= 0 ? 0.5 : -0.5));
  const long long whole = std::llabs(millis) / 1000;
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld", (whole / 60) % 60, whole % 60);
  return text;
}

std::string wholeSeconds(float seconds) { return std::to_string(static_cast<int>(seconds)) + " s"; }

}  // namespace gameplay
