#include "state/PrefKeys.h"

namespace keys {

std::string vehicleLock(int vehicleNumber) { return VehicleLockPrefix + std::to_string(vehicleNumber); }

std::string goldPack(int pack) { return "Gold" + std::to_string(pack); }

}  // namespace keys
