// Where driving inputs come from: the on-screen schemes, keyboard and gamepad, the pedal rule,
// scripted holds, and the choice of on-screen scheme.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PhysicsTestContext.h"
#include "platform/engine/Input.h"
#include "platform/physics/DrivingDevices.h"
#include "platform/physics/MobileControls.h"

using namespace eng;
using namespace physics_test;

namespace {

// Used for failure messages only. The handbrake appears just when it is set, so the usual text
// stays short.
std::string text(const CarInput& c) {
  return "throttle " + std::to_string(c.throttle) + " brake " + std::to_string(c.brake) + " steer " +
         std::to_string(c.steer) + (c.handbrake ? " handbrake" : "");
}

}  // namespace

TEST(Pedals, TheBrakePedalBrakesWhileRollingAheadAndReversesWhenStopped) {
  struct Case {
    float gas, brake, speed;
    CarInput want;
  };
  // The same brake pedal gives three results. At speed 5 it brakes; at 0.2, slow enough to count
  // as stopped, it becomes throttle -1; at -3 it goes on reversing, in proportion to the pedal.
  // Gas and brake together at standstill keep both values and do not cancel out.
  const Case cases[] = {
      {1, 0, 0, {.throttle = 1}},
      {0, 1, 5, {.brake = 1}},
      {0, 1, 0.2f, {.throttle = -1}},
      {0, 0.5f, -3, {.throttle = -0.5f}},
      {1, 1, 0, {.throttle = 1, .brake = 1}},
      {0, 0, 4, {}},
  };
  for (const Case& c : cases) {
    const CarInput got = pedals(c.gas, c.brake, c.speed);
    EXPECT_EQ(got, c.want) << c.gas << " " << c.brake << " at " << c.speed << ": " << text(got);
  }
}

TEST(MobileControls, ChangingTheSchemeIsLoggedAndOnlyTheTwoSchemesExist) {
  // The scheme is reached through a static accessor and not through the context, so a change would
  // outlive the test. Both tests that call setType start with this guard.
  SchemeGuard guard;
  PhysicsTestContext ctx;
  MobileControls& m = MobileControls::settings();
  EXPECT_TRUE(m.setType(2));
  EXPECT_EQ(m.type(), MobileControlType::SteeringWheel);
  EXPECT_TRUE(ctx.logged("Mobile controller type changed to 2"));
  EXPECT_TRUE(m.setType(0));
  EXPECT_EQ(m.type(), MobileControlType::TouchScreen);
  EXPECT_TRUE(ctx.logged("Mobile controller type changed to 0"));
  // 1 lies between the two valid values, so a plain range check would not be enough. A refused
  // value leaves the current scheme in place, and each of the three is logged as an error.
  for (int bad : {1, 3, -1}) {
    EXPECT_FALSE(m.setType(bad));
    EXPECT_EQ(m.type(), MobileControlType::TouchScreen) << bad;
  }
  EXPECT_TRUE(ctx.logged("Mobile controller type 1 is not one of 0 (touch-screen buttons) and 2 (steering wheel)"));
  EXPECT_EQ(ctx.errorCount(), 3);
}

TEST(MobileControls, OnlyTheCurrentSchemesControlsSteer) {
  SchemeGuard guard;
  struct Case {
    int scheme;
    OnScreenControls pressed;
    float steer;
  };
  // Scheme 0 reads only the buttons: left and right together cancel out, and a turned wheel is
  // ignored. Scheme 2 reads only the wheel, limits -3 to -1 and ignores the pressed button.
  const Case cases[] = {
      {0, {.right = true}, 1},
      {0, {.left = true}, -1},
      {0, {.left = true, .right = true}, 0},
      {0, {.wheel = 0.7f}, 0},
      {2, {.wheel = 0.7f}, 0.7f},
      {2, {.wheel = -3}, -1},
      {2, {.right = true, .wheel = -0.25f}, -0.25f},
  };
  for (const Case& c : cases) {
    MobileControls::settings().setType(c.scheme);
    EXPECT_FLOAT_EQ(MobileControls::settings().read(c.pressed, 5).steer, c.steer) << "scheme " << c.scheme;
  }
  MobileControls::settings().setType(2);
  const CarInput in = MobileControls::settings().read({.gas = true, .handbrake = true}, 5);
  // Comparing the whole struct also proves that brake and steer stay 0.
  EXPECT_EQ(in, (CarInput{.throttle = 1, .handbrake = true}));
}

TEST(DrivingDevices, KeyboardAndGamepadBothDriveAndTheStrongerWins) {
  PhysicsTestContext ctx;
  Input& input = ctx.engine.input;
  input.sendKeyDown("W");
  input.sendKeyDown("Left");
  // The events sent above are read only after beginFrame, and the same order is kept at each later
  // change of input.
  input.beginFrame();
  EXPECT_EQ(readDrivingDevices(input, 3), (CarInput{.throttle = 1, .steer = -1}));

  GamepadState pad;
  pad.connected = true;
  pad.axes[static_cast<int>(GamepadAxis::LeftTrigger)] = 0.4f;
  pad.axes[static_cast<int>(GamepadAxis::LeftX)] = 0.5f;
  pad.buttons = 1u << static_cast<int>(GamepadButton::A);
  // The keys are let go so that the next reading comes from the pad alone.
  input.sendKeyUp("W");
  input.sendKeyUp("Left");
  input.sendGamepad(pad);
  input.beginFrame();
  // At speed 3 the bus rolls ahead, so the left trigger comes out as brake and not as reverse
  // throttle.
  const CarInput fromPad = readDrivingDevices(input, 3);
  EXPECT_EQ(fromPad.throttle, 0);
  EXPECT_NEAR(fromPad.brake, (0.4f - 0.05f) / 0.95f, 1e-5) << "the trigger's small dead zone, rescaled";
  EXPECT_NEAR(fromPad.steer, 0.375f * 0.375f, 1e-5) << "half a push: (0.5 - 0.2) / 0.8, squared by the ramp";
  EXPECT_TRUE(fromPad.handbrake);
  input.sendKeyDown("D");
  input.beginFrame();
  // The stick is still at half and gives about 0.14; the key's full 1 is the larger of the two.
  EXPECT_EQ(readDrivingDevices(input, 3).steer, 1) << "the key beats the half-turned stick";
}

TEST(DrivingDevices, TheStickHasADeadZoneAndASteeringRamp) {
  // The first 0.2 of travel is dead, the rest is stretched back to 0..1 and then squared with its
  // sign kept: 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and so 0.25. Beyond the end the result stays at
  // 1, and NaN counts as a centred stick.
  const struct {
    float raw, steer;
  } cases[] = {{0, 0}, {0.2f, 0}, {-0.19f, 0}, {0.6f, 0.25f}, {-0.6f, -0.25f}, {1, 1}, {-1, -1}, {1.5f, 1}, {NAN, 0}};
  for (const auto& c : cases) EXPECT_NEAR(stickSteer(c.raw), c.steer, 1e-5) << "stick at " << c.raw;
  EXPECT_EQ(triggerPull(0.04f), 0);
  EXPECT_FLOAT_EQ(triggerPull(1), 1);
}

TEST(DrivingDevices, ReboundKeysDriveAndTheArrowsStillDo) {
  PhysicsTestContext ctx;
  Input& input = ctx.engine.input;
  // The bindings are shared and changed in place through a reference, so a copy is kept and put
  // back on the last line. The checks are EXPECTs, which carry on after a failure, so the restore
  // is still reached.
  const DrivingKeys saved = drivingKeys();
  drivingKeys().drive = "I";
  input.sendKeyDown("W");
  input.beginFrame();
  EXPECT_EQ(readDrivingDevices(input, 3).throttle, 0) << "W no longer drives once drive is bound to I";
  // W is still held down here, so a key that is no longer bound must not count as use.
  EXPECT_FALSE(drivingDevicesInUse(input));
  input.sendKeyDown("I");
  input.beginFrame();
  EXPECT_EQ(readDrivingDevices(input, 3).throttle, 1);
  EXPECT_TRUE(drivingDevicesInUse(input));
  input.sendKeyUp("I");
  input.sendKeyDown("Up");
  input.beginFrame();
  EXPECT_EQ(readDrivingDevices(input, 3).throttle, 1);
  drivingKeys() = saved;
}

TEST(DrivingInput, AHeldInputOverridesThePlayersUntilReleased) {
  PhysicsTestContext ctx;
  Object& bus = ctx.bus();
  CarController& car = PhysicsTestContext::car(bus);
  car.input = {.steer = -1};
  EXPECT_EQ(car.effectiveInput(), (CarInput{.steer = -1}));
  car.holdInput({.throttle = 0.5f});
  // The held input replaces the player's as a whole and is not merged with it: the steering of -1
  // is gone while the hold lasts. The player's own input is kept and counts again after the
  // release.
  EXPECT_EQ(car.effectiveInput(), (CarInput{.throttle = 0.5f}));
  car.releaseInput();
  EXPECT_EQ(car.effectiveInput(), (CarInput{.steer = -1}));
}

TEST(DrivingInput, OutOfRangeValuesAreLimitedAndNotANumberIsNamed) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  std::string problem;
  const CarInput in = sanitized({.throttle = 3, .brake = nan, .steer = -2}, &problem);
  // Values out of range go to the nearest limit, 3 to 1 and -2 to -1, without being reported. NaN
  // has no nearest limit, so it becomes 0 and is the one named in problem.
  EXPECT_EQ(in, (CarInput{.throttle = 1, .brake = 0, .steer = -1}));
  EXPECT_EQ(problem, "brake is not a number");
}

TEST(ActiveController, TheLastControllerToBeShownIsTheActiveOne) {
  PhysicsTestContext ctx;
  Object& first = ctx.bus({0, 0, 0});
  EXPECT_EQ(CarController::active(), &PhysicsTestContext::car(first));
  // Holding the lifecycle lets the second bus be built and hidden before its first showing is
  // handled. Otherwise it could register on creation and become active too early.
  ctx.engine.holdLifecycle();
  Object& second = ctx.bus({10, 0, 0});
  second.setActive(false);
  ctx.engine.releaseLifecycle();
  EXPECT_EQ(CarController::active(), &PhysicsTestContext::car(first)) << "a hidden bus has not registered";
  second.setActive(true);
  EXPECT_EQ(CarController::active(), &PhysicsTestContext::car(second));
  // The first bus registered when it was created, so hiding and showing it again must not take the
  // place back from the second.
  first.setActive(false);
  first.setActive(true);
  EXPECT_EQ(CarController::active(), &PhysicsTestContext::car(second)) << "only the first showing registers";
}
