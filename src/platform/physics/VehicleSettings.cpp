/*
 * Checks a vehicle's numbers before they are used and names the first problem found. The checks
 * run in a fixed order, from the body through suspension, forces and steering to the single
 * wheels, so later faults show up only once earlier ones are mended.
 */
#include "platform/physics/VehicleSettings.h"

#include <cmath>

namespace eng {

namespace {
// The finite test turns away infinity, which would pass the comparison alone; NaN fails both.
bool positive(float v) { return std::isfinite(v) && v > 0; }
bool notNegative(float v) { return std::isfinite(v) && v >= 0; }
}  // namespace

std::string VehicleSettings::problem() const {
  if (wheels.empty()) return "no wheel definitions";
  if (!positive(mass)) return "mass must be positive";
  if (!isFinite(centerOfMass)) return "the centre of mass is not a finite position";
  if (!positive(suspensionRestLength) || !positive(suspensionStiffness) || !positive(maxSuspensionTravel) ||
      !positive(maxSuspensionForce))
    return "suspension length, stiffness, travel and force must be positive";
  if (!notNegative(dampingCompression) || !notNegative(dampingRelaxation) || !notNegative(tireGrip) ||
      !notNegative(rollInfluence))
    return "damping, grip and roll influence must not be negative";
  if (!notNegative(maxEngineForce) || !notNegative(maxReverseForce) || !notNegative(brakeForce) ||
      !notNegative(handbrakeForce) || !notNegative(rollingResistance) || !positive(maxSpeed) ||
      !positive(maxReverseSpeed))
    return "forces must not be negative and top speeds must be positive";
  if (!notNegative(maxSteerAngle) || !notNegative(highSpeedSteer) || !positive(steerSpeed))
    return "steering angle and share must not be negative and its speed must be positive";
  bool driven = false;
  for (size_t i = 0; i < wheels.size(); ++i) {
    const WheelSettings& w = wheels[i];
    // Wheels are counted from 0 in the message: a bad radius on the second wheel reads "wheel 1:
    // radius must be positive".
    if (!positive(w.radius)) return "wheel " + std::to_string(i) + ": radius must be positive";
    if (!isFinite(w.mount)) return "wheel " + std::to_string(i) + ": mount is not a finite position";
    driven = driven || w.driven;
  }
  if (!driven) return "no driven wheel";
  return {};
}

}  // namespace eng
