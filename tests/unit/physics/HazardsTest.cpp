// Traffic cars, swinging and sliding obstacles and the stuck watchdog, in a physics world.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestContext.h"
#include "gameplay/LeftRightMove.h"
#include "gameplay/ResetCars.h"
#include "gameplay/TrafficCars.h"
#include "gameplay/leftRightMove2.h"
#include "platform/engine/Reflection.h"

using namespace eng;
using namespace physics_test;

namespace {

// Has a collider but no RigidBody, so its motion comes from TrafficCars. Yaw sets the direction of
// travel: 0 is along +z, 90 along +x.
Object& trafficCar(PhysicsTestContext& ctx, Vec3 at, float yaw, int speed) {
  Object& car = ctx.staticBox("Traffic", at, {1.9f, 1.5f, 4.4f});
  car.setEuler({0, yaw, 0});
  car.add<TrafficCars>().movingSpeed = speed;
  return car;
}

// Reads the field through reflection by the name "stop", so a change to that registered name
// breaks the tests that call this.
bool stopped(const TrafficCars& t) { return *Reflection::of(t)->field("stop")->get(&t).as<bool>(); }

}  // namespace

TEST(TrafficCars, CoversItsSpeedPerGameSecondAndStandsWhilePaused) {
  PhysicsTestContext ctx;
  Object& car = trafficCar(ctx, {0, 1, 0}, 90, 10);
  ctx.engine.runFrames(60, 1.0 / 60);
  EXPECT_NEAR(car.position().x, 10, 1e-3f) << "along its own forward axis, +x at yaw 90";
  EXPECT_NEAR(car.position().z, 0, 1e-3f);
  ctx.engine.setTimeScale(0);
  ctx.engine.runFrames(60, 1.0 / 60);
  EXPECT_NEAR(car.position().x, 10, 1e-3f);
  ctx.engine.setTimeScale(0.5f);
  // One real second at half scale is 0.5 s of game time, so 10 m/s adds 5 m to the 10 already
  // covered.
  ctx.engine.runFrames(60, 1.0 / 60);
  EXPECT_NEAR(car.position().x, 15, 1e-3f) << "game time, not real time";
}

TEST(TrafficCars, StopsForGoodAfterTouchingTheBus) {
  PhysicsTestContext ctx;
  Object& bus = ctx.bus({0, 0, 0}, 0);
  Object& car = trafficCar(ctx, {0, 0.9f, 20}, 180, 10);  // head-on, down -z
  auto& traffic = *car.get<TrafficCars>();
  // The car has about 12 m to go before its nose meets the bus, some 1.2 s at 10 m/s, well inside
  // the 3 s limit.
  ctx.simulateUntil([&] { return stopped(traffic); }, 3);
  ASSERT_TRUE(stopped(traffic));
  const Vec3 where = car.position();
  // The bus reaches about 6 m ahead of its origin and the car's centre lies 2.2 m behind its nose,
  // so a stop on touching leaves the centre near 8.2.
  EXPECT_GT(where.z, bus.position().z + 6) << "it stopped at the bus's front";
  ctx.simulate(3);
  // Compared exactly, so even a slow creep after the stop fails.
  EXPECT_EQ(car.position(), where);
}

TEST(TrafficCars, OtherContactsDoNotStopIt) {
  PhysicsTestContext ctx;
  Object& car = trafficCar(ctx, {0, 0.9f, 0}, 0, 10);
  // Stands in the lane: the gap from the car's nose at z = 2.2 to the crate at 5.5 closes in about
  // a third of a second.
  ctx.dynamicBox("Crate", {0, 1, 6}, {1, 1, 1}, 20, "Cargo");
  ctx.simulate(1.5);
  EXPECT_FALSE(stopped(*car.get<TrafficCars>()));
  EXPECT_NEAR(car.position().z, 15, 0.05f);
}

TEST(Swing, TurnsOneAndAHalfDegreesEitherWayAboutTheVerticalWithPeriodPi) {
  PhysicsTestContext ctx;
  Object& swing = ctx.staticBox("Swing", {0, 1, 5}, {4, 2, 0.5f});
  swing.setEuler({0, 30, 0});
  auto& move = swing.add<LeftRightMove>();
  move.Yspeed = 2;
  EXPECT_EQ(move.delta, 1.5f) << "its amplitude at creation";
  float lo = 1e9f, hi = -1e9f;
  // 2 pi seconds is two full periods at Yspeed 2, or 314 steps of 0.02 s, so both extremes are
  // passed.
  const int steps = static_cast<int>(std::lround(2 * kPi / kStep));
  for (int i = 0; i < steps; ++i) {
    ctx.steps(1);
    const float t = static_cast<float>(ctx.engine.time().physicsTime);
    const Vec3 e = swing.euler();
    EXPECT_NEAR(e.y, 30 + 1.5f * std::sin(2 * t), 1e-3f) << "at " << t;
    // Goes through headingChange because an angle just under zero may be read back as nearly 360.
    EXPECT_NEAR(headingChange(0, e.x), 0, 1e-4f);
    EXPECT_NEAR(headingChange(0, e.z), 0, 1e-4f);
    lo = std::min(lo, e.y);
    hi = std::max(hi, e.y);
  }
  EXPECT_NEAR(lo, 28.5f, 0.01f);
  EXPECT_NEAR(hi, 31.5f, 0.01f);
}

TEST(Slide, MovesItsLocalPositionAlongTheAxesThatHaveASpeed) {
  PhysicsTestContext ctx;
  Object& parent = Object::create("Lane");
  // Puts the lane far from the origin, so a slide that wrote world positions instead of local ones
  // would be off by 100 in x.
  parent.setPosition({100, 0, 0});
  Object& block = Object::create("Slide", &parent);
  block.setLocalPosition({0, 1, 4});
  auto& slide = block.add<leftRightMove2>();
  slide.xSpeed = 1;
  slide.zSpeed = 3;
  slide.delta = 2;
  for (int i = 0; i < 100; ++i) {
    ctx.steps(1);
    const float t = static_cast<float>(ctx.engine.time().physicsTime);
    const Vec3 p = block.localPosition();
    EXPECT_NEAR(p.x, 2 * std::sin(t), 1e-4f);
    EXPECT_NEAR(p.y, 1, 1e-6f) << "no speed, no motion";
    // The swing is centred on the local z it was given, 4, and not on zero.
    EXPECT_NEAR(p.z, 4 + 2 * std::sin(3 * t), 1e-4f);
  }
}

TEST(Oscillators, WithEqualSpeedsMoveInStepWhenStartedAtDifferentTimes) {
  PhysicsTestContext ctx;
  Object& first = Object::create("First");
  first.add<leftRightMove2>().xSpeed = 1.3f;
  // This head start would show if the phase ran from each one's creation: the second would then be
  // at sin(1.3 * 0.7), about 0.79 of its amplitude, and the first at sin(1.3 * 1.8), about 0.72.
  ctx.simulate(1.1);
  Object& second = Object::create("Second");
  second.add<leftRightMove2>().xSpeed = 1.3f;
  ctx.simulate(0.7);
  EXPECT_FLOAT_EQ(first.localPosition().x, second.localPosition().x) << "the global game time drives both";
}

// The bus creeps into an "Env" wall just ahead of it (+x) and keeps pushing. Each test starts
// at the step whose contact begin started the watchdog's count.
class StuckWatchdog : public ::testing::Test {
 protected:
  PhysicsTestContext ctx;
  // The near face is at x = 12, half a metre before the centre.
  Object& wall = ctx.staticBox("Wall", {12.5f, 1.5f, 0}, {1, 3, 10}, "Env");
  Object& bus = ctx.bus({5.7f, 0, 0}, 90);  // its front 0.3 m from the wall
  EventProbe& probe = bus.add<EventProbe>();

  void SetUp() override {
    bus.add<ResetCars>();
    PhysicsTestContext::car(bus).holdInput({.throttle = 0.4f});
    ctx.simulateUntil([&] { return probe.count("begin Env") > 0; }, 10);
    // A fatal failure in SetUp keeps the test body from running, so each test can count on the bus
    // being at the wall.
    ASSERT_EQ(probe.count("begin Env"), 1) << "the bus reached the wall";
  }
};

TEST_F(StuckWatchdog, DoesNotResetTheBusAfterFourPointNineSeconds) {
  const Vec3 pressed = bus.position();
  ctx.simulate(4.9);
  EXPECT_EQ(probe.count("end Env"), 0) << "it stayed against the wall";
  // A reset moves the bus 2 m back, so a limit of 0.3 m tells it apart from settling against the
  // wall.
  EXPECT_LT((bus.position() - pressed).length(), 0.3f);
}

TEST_F(StuckWatchdog, ResetsTheBusAfterFiveSeconds) {
  // 249 steps, which leaves the 251st as the second step of the wait below.
  ctx.simulate(4.98);
  EXPECT_EQ(probe.count("end Env"), 0);
  const Vec3 pressed = bus.position();
  // Five seconds of 0.02 s steps added up in single precision reach 5 at the 251st step.
  const double took = ctx.simulateUntil([&] { return bus.position().y > pressed.y + 0.5f; }, 0.1);
  EXPECT_LE(took, 0.04 + 1e-9) << "reset within a step of five seconds";
  // The bus heads along +x, so the reset sets it 2 m back from the wall and 1 m up.
  EXPECT_NEAR(bus.position().x, pressed.x - 2, 0.05f);
  EXPECT_NEAR(bus.position().y, pressed.y + 1, 0.05f);
  EXPECT_NEAR(bus.position().z, pressed.z, 0.05f);
  EXPECT_LT(tilt(bus), 1);
}

TEST_F(StuckWatchdog, AnyContactEndingStartsTheCountAgain) {
  // Three seconds on the count; with the 4.5 s further down that passes five, so without a restart
  // the bus would be reset before the end.
  ctx.simulate(3);
  Object& crate = ctx.dynamicBox("Crate", {0, 4, 0}, {1, 1, 1}, 5, "Cargo");  // lands on the roof
  ctx.simulateUntil([&] { return probe.count("begin Cargo") > 0; }, 2);
  // Hiding the crate ends its contact with the bus while the one with the wall goes on.
  crate.setActive(false);  // and is gone: that contact ends
  ctx.steps(1);
  const Vec3 pressed = bus.position();
  ctx.simulate(4.5);
  EXPECT_LT((bus.position() - pressed).length(), 0.3f) << "the count started again at zero";
}
