// Driving with the keyboard and a gamepad, which work at all times beside the on-screen
// controls: the bound keys (W A S D and Space unless the player rebinds them) and the arrow
// keys steer and work the pedals; on a gamepad the right trigger is the gas, the left trigger
// the brake pedal, the left stick steers and A pulls the handbrake.
//
// The stick has a dead zone (a worn stick rests off centre) and a steering ramp: beyond the
// dead zone the turn grows with the square of the deflection, so small corrections stay small
// at speed and a full push still gives full lock.
#pragma once

#include <string>

#include "platform/physics/CarInput.h"

namespace eng {

class Input;

struct DrivingKeys {
  std::string drive = "W";
  std::string brake = "S";
  std::string left = "A";
  std::string right = "D";
  std::string handbrake = "Space";
};

// The keys every car controller reads; the game sets them from its stored bindings.
DrivingKeys& drivingKeys();

constexpr float kStickDeadZone = 0.2f;
constexpr float kTriggerDeadZone = 0.05f;

// A stick axis (-1..1) after the dead zone and the steering ramp.
float stickSteer(float raw);
// A trigger (0..1) after its small dead zone, rescaled to 0..1.
float triggerPull(float raw);

CarInput readDrivingDevices(const Input& input, float forwardSpeed);
// Whether the player is driving with keys or a gamepad this frame (a pedal, a turn or the
// handbrake beyond the dead zones).
bool drivingDevicesInUse(const Input& input);

}  // namespace eng
