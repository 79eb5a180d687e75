// A bus's tuning read from data: every number of eng::VehicleSettings by its own name, the
// wheels as a list, and the settings' own check of whether they can drive.
//
//   { "mass": 11000, "centerOfMass": [0, 0.9, 0], "chassisSize": [2.55, 2.6, 12], ...,
//     "wheels": [ { "mount": [x, y, z], "radius": 0.5, "steers": true, "driven": false,
//                   "brakes": true, "handbrake": false }, ... ] }
//
// A key left out keeps the settings' default.
#pragma once

#include "gameplay/levels/DocumentValues.h"
#include "platform/physics/VehicleSettings.h"

namespace levels {

eng::VehicleSettings readVehicleSettings(const Json& node, const std::string& path, const Source& source);

}  // namespace levels
