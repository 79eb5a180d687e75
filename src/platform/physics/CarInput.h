// Driving inputs of a car controller, and how the sources that feed them combine: keyboard and
// gamepad work at all times, beside the on-screen controls (MobileControls.h).
#pragma once

#include <string>

namespace eng {

struct CarInput {
  float throttle = 0;  // -1 full reverse .. 1 full ahead
  float brake = 0;     // 0 .. 1
  float steer = 0;     // -1 full left .. 1 full right
  bool handbrake = false;
  bool operator==(const CarInput&) const = default;
};

// Every axis limited to its range; a value that is not a number counts as 0 and is named in
// `problem` (left untouched when all is well).
CarInput sanitized(const CarInput& in, std::string* problem = nullptr);

// Per axis the stronger of two sources; the handbrake is on when either pulls it.
CarInput strongest(const CarInput& a, const CarInput& b);

// Two pedals (0 released .. 1 floored) as drivers know them: gas drives ahead, the brake
// pedal brakes while rolling ahead and reverses once the vehicle has (nearly) stopped.
CarInput pedals(float gas, float brakePedal, float forwardSpeed);

}  // namespace eng
