// The calendar time the game's date-based features read: the system clock, read once at the
// start of every frame (so a frame sees one date, and a replay can give it the recorded one),
// plus an offset that scripts move (`clock +SECONDS`) to see what happens tomorrow.
#pragma once

#include <chrono>
#include <cstdint>

namespace eng {

class WallClock {
 public:
  static std::chrono::system_clock::time_point now();
  static void advance(std::chrono::system_clock::duration by);
  static std::chrono::system_clock::duration offset();
  static void reset();

  // The engine reads the system clock at the start of each frame; before the first frame,
  // the first now() reads it.
  static void sampleSystemClock();
  // Microseconds since 1970 of the last reading (without the offset); a replay sets it.
  static int64_t sampledMicros();
  static void setSampledMicros(int64_t micros);
};

}  // namespace eng
