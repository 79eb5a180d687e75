#include "platform/physics/DrivingDevices.h"

#include "platform/engine/Input.h"

namespace eng {

namespace {

CarInput keyboard(const Input& in, float forwardSpeed) {
  auto held = [&](const char* a, const char* b) { return in.key(a) || in.key(b); };
  CarInput c = pedals(held("Up", "W") ? 1.0f : 0.0f, held("Down", "S") ? 1.0f : 0.0f, forwardSpeed);
  c.steer = (held("Right", "D") ? 1.0f : 0.0f) - (held("Left", "A") ? 1.0f : 0.0f);
  c.handbrake = in.key("Space");
  return c;
}

CarInput gamepad(const GamepadState& pad, float forwardSpeed) {
  if (!pad.connected) return {};
  CarInput c = pedals(pad.axis(GamepadAxis::RightTrigger), pad.axis(GamepadAxis::LeftTrigger), forwardSpeed);
  c.steer = pad.axis(GamepadAxis::LeftX);
  c.handbrake = pad.button(GamepadButton::A);
  return sanitized(c);
}

}  // namespace

CarInput readDrivingDevices(const Input& input, float forwardSpeed) {
  return strongest(keyboard(input, forwardSpeed), gamepad(input.gamepad(), forwardSpeed));
}

}  // namespace eng
