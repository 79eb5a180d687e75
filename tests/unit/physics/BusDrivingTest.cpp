// The city bus on flat ground: how far it gets, how it stops, turns, coasts and stays upright.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsTestContext.h"
#include "platform/physics/RigidBody.h"

using namespace eng;
using namespace physics_test;

namespace {

// GoogleTest builds a new fixture for each test, so each starts with its own settled bus. The
// order of the members matters: they are initialised as declared, bus needs ctx and car needs bus.
class BusDriving : public ::testing::Test {
 protected:
  PhysicsTestContext ctx;
  Object& bus = ctx.bus();
  CarController& car = PhysicsTestContext::car(bus);

  void SetUp() override { ctx.simulate(1.0); }  // settles on its springs
};

}  // namespace

TEST_F(BusDriving, SettlesLevelOnItsFourWheels) {
  EXPECT_TRUE(car.drivable());
  EXPECT_EQ(car.wheelsOnGround(), 4);
  EXPECT_LT(tilt(bus), 0.5f);
  EXPECT_NEAR(bus.position().y, 0, 0.2f) << "the body rides on its springs";
  EXPECT_LT(bus.get<RigidBody>()->velocity.length(), 0.05f);
}

// Pulling away and braking share one run, so the braking limits are worked out from the speed
// actually reached. The distance bounds of 40 and 110 m amount to a mean speed of 4 to 11 m/s.
TEST_F(BusDriving, FullThrottleForTenSecondsThenFullBrake) {
  const Vec3 start = bus.position();
  car.holdInput({.throttle = 1});
  ctx.simulate(10);
  const float distance = (bus.position() - start).length();
  const float speed = car.speed();
  EXPECT_GT(distance, 40) << "a city bus pulls away gently, but not that gently";
  EXPECT_LT(distance, 110);
  EXPECT_NEAR(bus.position().x, start.x, 0.5f) << "it runs straight";
  EXPECT_LT(speed, car.settings.maxSpeed);

  const Vec3 braking = bus.position();
  car.holdInput({.brake = 1});
  // The time limit doubles as the failure sign: a result below 10 means that the bus stopped
  // before the time ran out.
  const double took = ctx.simulateUntil([&] { return std::fabs(car.speed()) < 0.05f; }, 10);
  const float stopping = (bus.position() - braking).length();
  EXPECT_LT(took, 10) << "it comes to a stop";
  // Firm brakes: the mean deceleration lies between 3 and 10 m/s^2.
  EXPECT_LT(stopping, speed * speed / (2 * 3.0f));
  // Stopping distance is v^2 / (2a). From 10 m/s, for example, it must lie between 5 m (a = 10)
  // and 16.7 m (a = 3).
  EXPECT_GT(stopping, speed * speed / (2 * 10.0f));
  ctx.simulate(2);
  // The brake is still held, so what is measured here is creep: less than 5 cm in two seconds.
  EXPECT_LT((bus.position() - braking).length() - stopping, 0.05f) << "the brakes hold it";
}

TEST_F(BusDriving, SteeringTurnsItTheWaySteeredInAWideCircle) {
  struct Case {
    float steer;
    float minTurn, maxTurn;  // heading change in degrees after 8 s at half throttle
  };
  // Positive steering must raise the heading and negative must lower it by a mirrored range; with
  // none, the bus may wander 2 degrees at most.
  const Case cases[] = {{1, 45, 150}, {-1, -150, -45}, {0, -2, 2}};
  for (const Case& c : cases) {
    // A new context for each case, so no speed or heading carries over from the one before.
    PhysicsTestContext fresh;
    Object& b = fresh.bus();
    fresh.simulate(1);
    const float yaw = b.euler().y;
    const Vec3 start = b.position();
    PhysicsTestContext::car(b).holdInput({.throttle = 0.5f, .steer = c.steer});
    fresh.simulate(8);
    const float turned = headingChange(yaw, b.euler().y);
    EXPECT_GT(turned, c.minTurn) << "steer " << c.steer;
    EXPECT_LT(turned, c.maxTurn) << "steer " << c.steer;
    // Driving straight has no radius, and an angle of 0 would divide by zero below.
    if (c.steer != 0) {
      // Radius of the arc from its length and the angle turned: a bus turns wide.
      const float chord = (b.position() - start).length();
      const float angle = std::fabs(turned) * kDeg2Rad;
      // The chord is the straight line between start and end, and for a circle it equals 2r
      // sin(angle / 2). A turn of 90 degrees with a chord of 17 m gives 17 / 1.414, a radius of
      // about 12 m.
      const float radius = chord / (2 * std::sin(angle / 2));
      EXPECT_GT(radius, 9) << "steer " << c.steer;
      EXPECT_LT(radius, 25) << "steer " << c.steer;
    }
  }
}

TEST_F(BusDriving, StaysOnItsWheelsInFullLockTurnsAtTopSpeed) {
  car.holdInput({.throttle = 1});
  ctx.simulate(25);
  EXPECT_NEAR(car.speed(), car.settings.maxSpeed, 1.0f) << "it reaches its top speed and no more";
  float worst = 0;
  int fewestWheels = 4;
  // Swinging from one full lock straight to the other loads the body harder than a steady turn.
  // Each lock lasts 150 steps, or 3 s.
  for (float steer : {1.0f, -1.0f, 1.0f, -1.0f}) {
    car.holdInput({.throttle = 1, .steer = steer});
    for (int i = 0; i < 150; ++i) {
      ctx.steps(1);
      // Tilt and wheel contact are sampled after each step, because a short lift in mid-turn would
      // be gone by the end.
      worst = std::max(worst, tilt(bus));
      fewestWheels = std::min(fewestWheels, car.wheelsOnGround());
    }
  }
  EXPECT_LT(worst, 10) << "a low centre of mass keeps the body level";
  EXPECT_EQ(fewestWheels, 4) << "all four wheels stay on the road";
}

TEST_F(BusDriving, RollsToAStopWhenLetGo) {
  car.holdInput({.throttle = 1});
  ctx.simulate(8);
  const float speed = car.speed();
  car.releaseInput();
  ctx.simulate(5);
  // Mean deceleration over the five seconds: slowing from 10 to 8 m/s would give 0.4.
  const float slowing = (speed - car.speed()) / 5;
  EXPECT_GT(slowing, 0.1f) << "tyres and engine drag slow it";
  EXPECT_LT(slowing, 1.0f) << "but it coasts, it does not brake";
  // The speed is signed here, so rolling backwards ends the wait as well; the check after it takes
  // the absolute value to catch that.
  const double took = ctx.simulateUntil([&] { return car.speed() < 0.05f; }, 120);
  EXPECT_LT(took, 120);
  ctx.simulate(2);
  EXPECT_LT(std::fabs(car.speed()), 0.05f) << "and stays stopped";
}

TEST_F(BusDriving, ReversesSlowlyWithNegativeThrottle) {
  const Vec3 start = bus.position();
  car.holdInput({.throttle = -1});
  ctx.simulate(10);
  EXPECT_LT(car.speed(), -1);
  // The reverse limit is a positive setting, so it is negated for the signed speed; 0.2 m/s is
  // left for overshoot.
  EXPECT_GE(car.speed(), -car.settings.maxReverseSpeed - 0.2f);
  EXPECT_LT(bus.position().z, start.z - 10) << "backwards is -z for a bus heading +z";
}
