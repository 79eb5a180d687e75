/*
 * Reads the held keys and the gamepad into one CarInput each and merges the two with strongest.
 * The in-use query goes through the same key lookup and dead-zone helpers, so both agree on what
 * counts as input.
 */
#include "platform/physics/DrivingDevices.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Input.h"

namespace eng {

namespace {

// Rescales so the output starts from 0 at the dead zone's edge instead of jumping: with a zone of
// 0.2, 0.6 gives 0.5 and 1 gives 1.
float beyond(float magnitude, float deadZone) { return std::clamp((magnitude - deadZone) / (1 - deadZone), 0.0f, 1.0f); }

struct HeldKeys {
  bool drive, brake, left, right, handbrake;
};

HeldKeys heldKeys(const Input& in) {
  const DrivingKeys& k = drivingKeys();
  return {in.key(k.drive) || in.key("Up"), in.key(k.brake) || in.key("Down"), in.key(k.left) || in.key("Left"),
          in.key(k.right) || in.key("Right"), in.key(k.handbrake)};
}

CarInput keyboard(const Input& in, float forwardSpeed) {
  const HeldKeys k = heldKeys(in);
  CarInput c = pedals(k.drive ? 1.0f : 0.0f, k.brake ? 1.0f : 0.0f, forwardSpeed);
  // Left and right held together cancel to 0, though drivingDevicesInUse still reports the keys as
  // in use.
  c.steer = (k.right ? 1.0f : 0.0f) - (k.left ? 1.0f : 0.0f);
  c.handbrake = k.handbrake;
  return c;
}

CarInput gamepad(const GamepadState& pad, float forwardSpeed) {
  if (!pad.connected) return {};
  CarInput c = pedals(triggerPull(pad.axis(GamepadAxis::RightTrigger)), triggerPull(pad.axis(GamepadAxis::LeftTrigger)),
                      forwardSpeed);
  c.steer = stickSteer(pad.axis(GamepadAxis::LeftX));
  c.handbrake = pad.button(GamepadButton::A);
  return sanitized(c);
}

}  // namespace

// One shared, writable set: a change applies from the next read.
DrivingKeys& drivingKeys() {
  static DrivingKeys keys;
  return keys;
}

float stickSteer(float raw) {
  if (!std::isfinite(raw)) return 0;
  const float t = beyond(std::fabs(raw), kStickDeadZone);
  // Squaring loses the sign, so it is copied back: -0.6 gives 0.5, then -0.25. Inside the dead
  // zone a left push yields -0, which still compares equal to 0.
  return std::copysign(t * t, raw);
}

float triggerPull(float raw) { return std::isfinite(raw) ? beyond(raw, kTriggerDeadZone) : 0; }

CarInput readDrivingDevices(const Input& input, float forwardSpeed) {
  return strongest(keyboard(input, forwardSpeed), gamepad(input.gamepad(), forwardSpeed));
}

bool drivingDevicesInUse(const Input& input) {
  const HeldKeys k = heldKeys(input);
  if (k.drive || k.brake || k.left || k.right || k.handbrake) return true;
  const GamepadState& pad = input.gamepad();
  return pad.connected && (stickSteer(pad.axis(GamepadAxis::LeftX)) != 0 ||
                           triggerPull(pad.axis(GamepadAxis::RightTrigger)) > 0 ||
                           triggerPull(pad.axis(GamepadAxis::LeftTrigger)) > 0 || pad.button(GamepadButton::A));
}

}  // namespace eng
