/*
 * Reads the run's state from the preference store and the menu's level index, and raises the
 * stored unlock count. The mode that classicMode reads also decides which of the two counts
 * unlockAfter touches.
 */
#include "gameplay/LevelProgress.h"

#include "menu/MainManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "state/PrefKeys.h"

namespace gameplay {

bool classicMode() { return eng::prefs().getInt(keys::Mode, 0) == 1; }

int levelNumber() { return MainManager::levelIndex; }

int currentVehicle() {
  const int stored = eng::prefs().getInt(keys::CurrentVehicle, 1);
  if (stored >= 1 && stored <= kBusCount) return stored;
  // A number past the garage would index past every per-bus array of the scene.
  eng::Log::error("CurrentVehicle " + std::to_string(stored) + " is not a bus of the garage: playing bus 1");
  return 1;
}

bool firstPlay() { return eng::prefs().getInt(keys::FirstTime, 1) == 1; }

void unlockAfter(int level) {
  const bool classic = classicMode();
  const char* key = classic ? keys::UnlockedLevels : keys::Mode2;
  // With a stored count of 5, level 4 returns here and level 5 stores 6, so replaying an old level
  // never lowers the count.
  if (level < eng::prefs().getInt(key, 0)) return;
  eng::Log::error(classic ? "Success" : "Success 2");
  eng::prefs().setInt(key, eng::saturatingAdd(level, 1));
}

}  // namespace gameplay
