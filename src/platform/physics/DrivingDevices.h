// Driving with the keyboard and a gamepad, which work at all times beside the on-screen
// controls: arrows or W A S D steer and work the pedals, Space pulls the handbrake; on a
// gamepad the right trigger is the gas, the left trigger the brake pedal, the left stick
// steers and A pulls the handbrake.
#pragma once

#include "platform/physics/CarInput.h"

namespace eng {

class Input;

CarInput readDrivingDevices(const Input& input, float forwardSpeed);

}  // namespace eng
