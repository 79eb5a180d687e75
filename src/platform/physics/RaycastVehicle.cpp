#include "platform/physics/RaycastVehicle.h"

#include "platform/physics/BulletConvert.h"

namespace eng {

namespace {
const btVector3 kWheelDown(0, -1, 0);
const btVector3 kWheelAxle(-1, 0, 0);  // with y up this makes +z the rolling direction
}  // namespace

std::unique_ptr<btRaycastVehicle> buildRaycastVehicle(const VehicleSettings& s, Vec3 centerOfMass,
                                                      btRigidBody& chassis, btVehicleRaycaster& rays) {
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = s.suspensionStiffness;
  tuning.m_suspensionCompression = s.dampingCompression;
  tuning.m_suspensionDamping = s.dampingRelaxation;
  tuning.m_maxSuspensionTravelCm = s.maxSuspensionTravel * 100;
  tuning.m_frictionSlip = s.tireGrip;
  tuning.m_maxSuspensionForce = s.maxSuspensionForce;
  auto vehicle = std::make_unique<btRaycastVehicle>(tuning, &chassis, &rays);
  vehicle->setCoordinateSystem(0, 1, 2);
  for (const WheelSettings& w : s.wheels) {
    // The chassis frame is the object's frame moved to the centre of mass.
    btWheelInfo& info = vehicle->addWheel(toBt(w.mount - centerOfMass), kWheelDown, kWheelAxle,
                                          s.suspensionRestLength, w.radius, tuning, w.steers);
    info.m_rollInfluence = s.rollInfluence;
  }
  return vehicle;
}

}  // namespace eng
