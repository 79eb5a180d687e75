// Bullet's raycast vehicle built from a bus's settings: tuning, axes and wheels, the wheels
// mounted relative to the chassis body's centre of mass.
#pragma once

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <memory>

#include "platform/engine/Math.h"
#include "platform/physics/VehicleSettings.h"

namespace eng {

std::unique_ptr<btRaycastVehicle> buildRaycastVehicle(const VehicleSettings& s, Vec3 centerOfMass,
                                                      btRigidBody& chassis, btVehicleRaycaster& rays);

}  // namespace eng
