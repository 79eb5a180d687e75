// The bus's resets: the game's custom reset (upright, heading kept, moved by (-2, +1, 0), its
// timer cleared) and the controller's own automatic reset of a bus lying on its side.
#include <gtest/gtest.h>

#include "PhysicsTestContext.h"
#include "platform/physics/RigidBody.h"

using namespace eng;
using namespace physics_test;

// Each test tips or turns a bus through its Object, lets physics run, then reads back pose, speed
// or timer. The custom reset is called straight on the controller, and the first test checks it
// with no step in between. The automatic reset is reached only by letting simulated time pass.
TEST(CustomReset, SetsPitchAndRollToZeroKeepsTheHeadingAndMovesByMinusTwoUpOne) {
  struct Case {
    Vec3 euler;  // the bus's rotation before the reset
  };
  const Case cases[] = {{{0, 30, 0}}, {{20, 45, 10}}, {{0, 200, 90}}, {{350, 300, 270}}, {{10, 0, 175}}};
  for (const Case& c : cases) {
    PhysicsTestContext ctx;
    Object& bus = ctx.bus({5, 3, -7}, 0);
    bus.setEuler(c.euler);
    // The pose may shift during this step, so the position and heading to compare with are read
    // after it, not taken from the case.
    ctx.steps(1);
    const Vec3 before = bus.position();
    const float heading = bus.euler().y;
    PhysicsTestContext::car(bus).customReset();
    const Vec3 e = bus.euler();
    EXPECT_NEAR(headingChange(0, e.x), 0, 1e-3f) << "pitch, from " << c.euler.x << " " << c.euler.y << " " << c.euler.z;
    EXPECT_NEAR(headingChange(0, e.z), 0, 1e-3f) << "roll";
    EXPECT_NEAR(headingChange(heading, e.y), 0, 1e-3f) << "heading";
    const Vec3 moved = bus.position() - before;
    EXPECT_NEAR(moved.x, -2, 1e-4f);
    EXPECT_NEAR(moved.y, 1, 1e-4f);
    EXPECT_NEAR(moved.z, 0, 1e-4f);
    EXPECT_EQ(bus.get<RigidBody>()->velocity, Vec3{}) << "at rest";
  }
}

TEST(CustomReset, TheBodyFollowsTheResetAtOnce) {
  PhysicsTestContext ctx;
  Object& bus = ctx.bus({0, 0, 0}, 90);
  ctx.simulate(1);
  const Vec3 before = bus.position();
  PhysicsTestContext::car(bus).customReset();
  // Had physics kept the old pose, this step would put x about 2 off and lose the lift of 1. The
  // 0.9 below leaves 0.1 for falling.
  ctx.steps(1);
  EXPECT_NEAR(bus.position().x, before.x - 2, 0.01f) << "physics carries on from the new pose";
  EXPECT_GT(bus.position().y, before.y + 0.9f);
}

TEST(AutomaticReset, ABusLyingOnItsSideIsSetUprightAfterItsDelay) {
  PhysicsTestContext ctx;
  Object& bus = ctx.bus({0, 1.5f, 0}, 40);
  bus.setEuler({0, 40, 90});
  CarController& car = PhysicsTestContext::car(bus);
  const float delay = car.settings.autoResetDelay;
  ctx.simulate(1);  // falls onto its side and lies still
  ASSERT_GT(tilt(bus), 60);
  // The timer already ran during the first second, so the waits count from its reading. With a
  // delay of 3 and a reading of 0.7, waiting 2.2 gives 2.9, and 0.2 more passes 3.
  const float lying = car.resetTimer();
  ASSERT_GT(lying, 0.2f);
  ctx.simulate(delay - lying - 0.1f);
  EXPECT_GT(tilt(bus), 60) << "not before its delay";
  EXPECT_NEAR(car.resetTimer(), delay - 0.1f, 0.03f);
  ctx.simulate(0.2f);
  EXPECT_LT(tilt(bus), 5) << "upright again";
  EXPECT_NEAR(headingChange(40, bus.euler().y), 0, 5) << "facing the way it lay";
  ctx.simulate(2);
  EXPECT_EQ(car.wheelsOnGround(), 4);
  EXPECT_EQ(car.resetTimer(), 0);
}

TEST(AutomaticReset, TheCustomResetClearsItsTimer) {
  PhysicsTestContext ctx;
  Object& bus = ctx.bus({0, 1.5f, 0}, 0);
  bus.setEuler({0, 0, 90});
  CarController& car = PhysicsTestContext::car(bus);
  ctx.simulate(2);
  // A timer still at zero would let the last check pass without the reset clearing anything.
  ASSERT_GT(car.resetTimer(), 0.5f);
  car.customReset();
  EXPECT_EQ(car.resetTimer(), 0);
}
