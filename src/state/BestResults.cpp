/*
 * Reads a level's best result from the preferences and formats race times; with no time stored,
 * hundredths is 0 and exists() is false.
 */
#include "state/BestResults.h"

#include <cstdio>

#include "platform/engine/PreferenceStore.h"
#include "state/PrefKeys.h"

namespace best {

Result stored(int mode, int level) {
  eng::PreferenceStore& store = eng::prefs();
  return {store.getInt(keys::bestTime(mode, level), 0), store.getInt(keys::bestSmoothness(mode, level), 0)};
}

std::string raceTime(int hundredths) {
  char buf[32];
  // A minute is 6000 hundredths: 8345 gives 1, 83 % 60 = 23 and 45, so "1:23.45". Minutes do not
  // roll over into hours: 360000 gives "60:00.00".
  std::snprintf(buf, sizeof buf, "%d:%02d.%02d", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
  return buf;
}

}  // namespace best
