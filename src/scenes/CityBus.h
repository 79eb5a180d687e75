// The game's bus: a 12 m, 11 t two-axle city bus as vehicle tuning data, and a builder that
// makes one drivable.
#pragma once

#include <string>

#include "platform/engine/Object.h"
#include "platform/physics/VehicleSettings.h"

// Gentle acceleration, firm brakes, wide turns; a low centre of mass and tyres that slide
// before the body would tip keep it on its wheels in ordinary driving.
eng::VehicleSettings cityBusSettings();

// A city bus tagged "Player", its wheels just touching the ground at `position`, heading
// `yawDegrees` about the vertical (0 along +z, 90 along +x).
eng::Object& spawnCityBus(const std::string& name, eng::Vec3 position, float yawDegrees);
