/*
 * Keeps two process-wide numbers, the last system clock reading and a script offset, and adds them
 * in now(). Taking a new reading leaves the offset alone, and moving the offset leaves the reading
 * alone. The reading is taken on first use if nobody has stored one.
 */
#include "platform/engine/WallClock.h"

#include <atomic>

namespace eng {

namespace {
using Clock = std::chrono::system_clock;

std::chrono::system_clock::duration& currentOffset() {
  static std::chrono::system_clock::duration d{};
  return d;
}

// Read from worker threads too (a service may stamp what it sends), so kept atomic.
constexpr int64_t kUnsampled = INT64_MIN;
std::atomic<int64_t>& sample() {
  static std::atomic<int64_t> s{kUnsampled};
  return s;
}

int64_t systemMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}
}  // namespace

void WallClock::sampleSystemClock() { sample().store(systemMicros()); }

int64_t WallClock::sampledMicros() {
  int64_t s = sample().load();
  if (s == kUnsampled) {
    int64_t expected = kUnsampled;
    const int64_t now = systemMicros();
    // If two threads both find no reading, one exchange wins. The loser's fails and loads the
    // winner's value into expected, so both return the same time.
    s = sample().compare_exchange_strong(expected, now) ? now : expected;
  }
  return s;
}

void WallClock::setSampledMicros(int64_t micros) { sample().store(micros); }

Clock::time_point WallClock::now() {
  const auto since = std::chrono::duration_cast<Clock::duration>(std::chrono::microseconds(sampledMicros()));
  return Clock::time_point(since) + currentOffset();
}

// Offsets add up: two advances of 60 seconds give 120, and a negative one moves back.
void WallClock::advance(std::chrono::system_clock::duration by) { currentOffset() += by; }

std::chrono::system_clock::duration WallClock::offset() { return currentOffset(); }

void WallClock::reset() { currentOffset() = {}; }

}  // namespace eng
