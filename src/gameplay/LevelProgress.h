// The run's mode, level and bus as every gameplay behaviour reads them, and the unlock rule
// that a clear (and a skip) applies. Every read goes to the store: nothing is cached.
#pragma once

namespace gameplay {

bool classicMode();     // "Mode" reads 1; any other value, or none, is timed mode
int levelNumber();      // MainManager.levelIndex
constexpr int kBusCount = 6;
int currentVehicle();   // "CurrentVehicle", 1 when absent; 1 (and an error line) outside 1 to 6
bool firstPlay();       // "FirstTime" reads 1, which it does while absent

// Opens the level after `level` in the current mode's count ("UnlockedLevels" in classic mode,
// "Mode2" in timed mode) when `level` is at least the stored count; logs "Success" or
// "Success 2" as an error-level line when it does.
void unlockAfter(int level);

}  // namespace gameplay
