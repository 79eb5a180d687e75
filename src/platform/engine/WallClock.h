// The calendar time the game's date-based features read: the system clock plus an offset
// that scripts move (`clock +SECONDS`) to see what happens tomorrow.
#pragma once

#include <chrono>

namespace eng {

class WallClock {
 public:
  static std::chrono::system_clock::time_point now();
  static void advance(std::chrono::system_clock::duration by);
  static std::chrono::system_clock::duration offset();
  static void reset();
};

}  // namespace eng
