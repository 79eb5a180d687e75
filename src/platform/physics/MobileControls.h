// The on-screen driving controls: which of the two schemes is shown (arrow buttons or a
// steering wheel), kept for the whole run like a package setting, and how each scheme turns
// the state of its controls into driving inputs.
#pragma once

#include "platform/physics/CarInput.h"

namespace eng {

enum class MobileControlType { TouchScreen = 0, SteeringWheel = 2 };

// What the player presses on screen; the frontend fills it from the touches.
struct OnScreenControls {
  bool gas = false;
  bool brake = false;
  bool left = false;    // arrow buttons
  bool right = false;
  bool handbrake = false;
  float wheel = 0;      // steering wheel turn, -1 full left .. 1 full right
};

class MobileControls {
 public:
  static MobileControls& settings();

  MobileControlType type() const { return type_; }
  // 0 touch-screen arrow buttons, 2 steering wheel; logs the change. Any other code is refused
  // with an error line and changes nothing.
  bool setType(int code);

  // Only the controls of the current scheme steer.
  CarInput read(const OnScreenControls& controls, float forwardSpeed) const;

 private:
  MobileControlType type_ = MobileControlType::TouchScreen;
};

}  // namespace eng
