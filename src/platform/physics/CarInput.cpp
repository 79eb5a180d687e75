/*
 * Limits, merges and translates driving inputs without keeping any state. pedals() limits its own
 * result, while strongest() passes on what it is given.
 */
#include "platform/physics/CarInput.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Below this speed (m/s) the brake pedal reverses instead of braking.
constexpr float kReverseBelowSpeed = 0.5f;

// Infinity is treated like NaN: it becomes 0 rather than the nearest limit. Several bad axes are
// joined by commas in `problem`.
float limited(float v, float lo, float hi, const char* name, std::string* problem) {
  if (std::isfinite(v)) return std::clamp(v, lo, hi);
  if (problem) *problem += std::string(problem->empty() ? "" : ", ") + name + " is not a number";
  return 0;
}

// Compares sizes but returns the signed value: 0.3 against -0.8 gives -0.8. A tie keeps `a`.
float stronger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }
}  // namespace

CarInput sanitized(const CarInput& in, std::string* problem) {
  CarInput out;
  out.throttle = limited(in.throttle, -1, 1, "throttle", problem);
  out.brake = limited(in.brake, 0, 1, "brake", problem);
  out.steer = limited(in.steer, -1, 1, "steer", problem);
  out.handbrake = in.handbrake;
  return out;
}

CarInput strongest(const CarInput& a, const CarInput& b) {
  return {stronger(a.throttle, b.throttle), std::max(a.brake, b.brake), stronger(a.steer, b.steer),
          a.handbrake || b.handbrake};
}

CarInput pedals(float gas, float brakePedal, float forwardSpeed) {
  CarInput in;
  in.throttle = gas;
  if (brakePedal > 0) {
    // A full brake pedal without gas gives throttle -1 at 0.3 m/s but brake 1 at 3 m/s.
    if (forwardSpeed < kReverseBelowSpeed && gas <= 0) in.throttle = -brakePedal;
    else in.brake = brakePedal;
  }
  return sanitized(in);
}

}  // namespace eng
