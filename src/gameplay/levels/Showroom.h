// The garage's display copies of the buses (assets/buses.json, the same models the gameplay
// drives): each model without its cabin camera, interiors or stuck watchdog, not tagged as the
// player, shown on a stand, with the tuning its information panel describes.
#pragma once

#include <string>
#include <vector>

#include "gameplay/levels/DocumentProblem.h"
#include "platform/engine/Object.h"
#include "platform/physics/VehicleSettings.h"

namespace levels {

struct ShowroomBus {
  eng::Object* model = nullptr;  // hidden, under the given parent
  eng::VehicleSettings tuning;
};

struct Showroom {
  std::vector<ShowroomBus> buses;
  Problems problems;
};

Showroom buildShowroom(const std::string& file, const std::string& prefabDir, eng::Object& parent);

}  // namespace levels
