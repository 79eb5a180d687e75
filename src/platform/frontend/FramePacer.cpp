#include "platform/frontend/FramePacer.h"

#include <thread>

namespace eng {

void FramePacer::setTarget(int framesPerSecond) {
  if (framesPerSecond == target_) return;
  target_ = framesPerSecond;
  deadline_ = {};
}

FramePacer::Clock::time_point FramePacer::nextStart(Clock::time_point now) {
  if (target_ <= 0) return now;
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target_));
  if (deadline_ == Clock::time_point{}) deadline_ = now;
  deadline_ += period;
  // More than a whole frame behind: start again from now rather than racing to catch up.
  if (deadline_ + period < now) deadline_ = now;
  return deadline_ < now ? now : deadline_;
}

void FramePacer::wait() {
  const auto start = nextStart(Clock::now());
  if (start > Clock::now()) std::this_thread::sleep_until(start);
}

}  // namespace eng
