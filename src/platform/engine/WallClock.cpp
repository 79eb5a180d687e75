#include "platform/engine/WallClock.h"

namespace eng {

namespace {
std::chrono::system_clock::duration& currentOffset() {
  static std::chrono::system_clock::duration d{};
  return d;
}
}  // namespace

std::chrono::system_clock::time_point WallClock::now() { return std::chrono::system_clock::now() + currentOffset(); }

void WallClock::advance(std::chrono::system_clock::duration by) { currentOffset() += by; }

std::chrono::system_clock::duration WallClock::offset() { return currentOffset(); }

void WallClock::reset() { currentOffset() = {}; }

}  // namespace eng
