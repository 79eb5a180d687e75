/*
 * Turns the on-screen controls into a CarInput, steering by wheel or by buttons according to the
 * type last accepted by setType.
 */
#include "platform/physics/MobileControls.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Log.h"

namespace eng {

MobileControls& MobileControls::settings() {
  static MobileControls s;
  return s;
}

bool MobileControls::setType(int code) {
  // Checked before the cast, so type_ changes only to one of these two; code 1 is logged and
  // refused.
  if (code != static_cast<int>(MobileControlType::TouchScreen) &&
      code != static_cast<int>(MobileControlType::SteeringWheel)) {
    Log::error("Mobile controller type " + std::to_string(code) +
               " is not one of 0 (touch-screen buttons) and 2 (steering wheel); it stays " +
               std::to_string(static_cast<int>(type_)));
    return false;
  }
  type_ = static_cast<MobileControlType>(code);
  Log::print("Mobile controller type changed to " + std::to_string(code));
  return true;
}

CarInput MobileControls::read(const OnScreenControls& c, float forwardSpeed) const {
  CarInput in = pedals(c.gas ? 1.0f : 0.0f, c.brake ? 1.0f : 0.0f, forwardSpeed);
  in.handbrake = c.handbrake;
  // Only the chosen control steers. A wheel at 1.4 is cut to 1, and NaN, which clamp would let
  // through, becomes 0.
  if (type_ == MobileControlType::SteeringWheel)
    in.steer = std::isfinite(c.wheel) ? std::clamp(c.wheel, -1.0f, 1.0f) : 0;
  else
    in.steer = (c.right ? 1.0f : 0.0f) - (c.left ? 1.0f : 0.0f);
  return in;
}

}  // namespace eng
