// Holds the real-clock loop to the app's target frame rate. A frame that runs late moves the
// schedule instead of being followed by a burst of short frames.
#pragma once

#include <chrono>

namespace eng {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // Frames per second; zero or less means as fast as the loop (and vsync) allow.
  void setTarget(int framesPerSecond);
  int target() const { return target_; }

  // When the next frame should start, given that the current one ends at `now`.
  Clock::time_point nextStart(Clock::time_point now);
  // Sleeps until nextStart(now).
  void wait();

 private:
  int target_ = 0;
  Clock::time_point deadline_{};
};

}  // namespace eng
