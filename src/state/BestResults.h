// The player's best result of a level, as the clear stores it: the time from the start to the
// last stop and the smoothness at the stops (keys in PrefKeys.h). Read by the clear panel and
// the level grid.
#pragma once

#include <string>

namespace best {

struct Result {
  int hundredths = 0;  // 0: none yet
  int smoothPercent = 0;
  bool exists() const { return hundredths > 0; }
};
Result stored(int mode, int level);  // mode 1 classic, 2 timed
// "1:23.45"
std::string raceTime(int hundredths);

}  // namespace best
