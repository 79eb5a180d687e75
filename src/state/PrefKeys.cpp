/*
 * Builds the numbered preference keys; changing a spelling here would cut the game off from values
 * already stored under the old one.
 */
#include "state/PrefKeys.h"

namespace keys {

std::string vehicleLock(int vehicleNumber) { return VehicleLockPrefix + std::to_string(vehicleNumber); }

std::string goldPack(int pack) { return "Gold" + std::to_string(pack); }

// The dot between the numbers keeps mode 1, level 12 apart from mode 11, level 2.
std::string bestTime(int mode, int level) { return "BestTime." + std::to_string(mode) + "." + std::to_string(level); }

std::string bestSmoothness(int mode, int level) {
  return "BestSmooth." + std::to_string(mode) + "." + std::to_string(level);
}

}  // namespace keys
