// The listener's master volume: scales everything every source plays (0 silent, 1 full).
#pragma once

namespace eng {

class Audio {
 public:
  static float masterVolume();
  // Clamped to 0..1; a value that is not a number is refused with a log line.
  static void setMasterVolume(float v);
};

}  // namespace eng
