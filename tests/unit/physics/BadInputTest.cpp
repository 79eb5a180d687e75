// Bad input gets a clear error naming the object and the reason, and the world keeps running.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "PhysicsTestContext.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/RigidBody.h"

using namespace eng;
using namespace physics_test;

namespace {

// NaN fails every ordered comparison, so a check written as "reject if size <= 0" would let it
// through. The cases built on it prove that bad numbers are caught and not just small or negative
// ones.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A ball dropped beside the bad thing: it must land as if nothing were wrong.
void expectTheWorldStillRuns(PhysicsTestContext& ctx) {
  // The ball falls at (50, 50), far from the objects under test near the origin, so it can touch
  // nothing but the floor. It stays in the scene afterwards: call this once per context, or a
  // second ball would land on the first.
  Object& ball = Object::create("Ball");
  ball.setPosition({50, 3, 50});
  ball.add<SphereCollider>().radius = 0.5f;
  ball.add<RigidBody>().mass = 2;
  ctx.simulate(2);
  // The floor's top is at y = 0, so a ball of radius 0.5 rests with its centre at 0.5.
  EXPECT_NEAR(ball.position().y, 0.5f, 0.02f) << "the world kept running";
}

}  // namespace

// Each case gets its own context, so the log, the error count and the body count belong to that
// case alone.
TEST(BadInput, CollidersThatEncloseNoVolumeAreLeftOutWithAReason) {
  struct Case {
    const char* name;
    std::function<void(Object&)> add;
    const char* reason;
  };
  // Each reason is matched as a part of the log text, so it may be just the telling piece of the
  // message. Each lambda spoils one thing and leaves the other fields at their defaults, which
  // keeps the cause clear. FlatHull has four points, one more than ThreePoints, but all with z =
  // 0, so it must be refused for lying in a plane and not for their number.
  const Case cases[] = {
      {"ZeroBox", [](Object& o) { o.add<BoxCollider>().size = {0, 1, 1}; }, "size (0 1 1) must be positive"},
      {"NegativeBox", [](Object& o) { o.add<BoxCollider>().size = {1, -2, 1}; }, "must be positive"},
      {"NaNBox", [](Object& o) { o.add<BoxCollider>().size = {1, kNaN, 1}; }, "must be positive"},
      {"FlatScale",
       [](Object& o) {
         // The collider keeps its default size, so the message has to blame the scale.
         o.setLocalScale({1, 0, 1});
         o.add<BoxCollider>();
       },
       "scale (1 0 1) flattens it"},
      {"ZeroSphere", [](Object& o) { o.add<SphereCollider>().radius = 0; }, "radius 0 must be positive"},
      {"NegativeCapsule", [](Object& o) { o.add<CapsuleCollider>().height = -1; },
       "height -1 must be zero or positive"},
      {"SidewaysCapsule", [](Object& o) { o.add<CapsuleCollider>().direction = 3; },
       "direction 3 must be 0 (x), 1 (y) or 2 (z)"},
      {"ThreePoints", [](Object& o) { o.add<ConvexHullCollider>().points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}; },
       "3 points cannot enclose a volume"},
      {"FlatHull",
       [](Object& o) { o.add<ConvexHullCollider>().points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}; },
       "its points lie in one plane"},
  };
  for (const Case& c : cases) {
    PhysicsTestContext ctx;
    // The case name doubles as the object's path in the log: ZeroBox is looked up as " on
    // /ZeroBox: ".
    Object& o = Object::create(c.name);
    o.setPosition({0, 2, 0});
    c.add(o);
    ctx.steps(1);
    EXPECT_TRUE(ctx.logged(std::string(" on /") + c.name + ": ")) << c.name << "\n" << ctx.logText();
    EXPECT_TRUE(ctx.logged(c.reason)) << c.name << "\n" << ctx.logText();
    EXPECT_TRUE(ctx.logged("left out of the physics world")) << c.name;
    EXPECT_EQ(ctx.world().bodyCount(), 1u) << c.name << ": only the floor";
    // Another second of steps gives a repeated report the chance to show up in the count.
    ctx.simulate(1);
    EXPECT_EQ(ctx.errorCount(), 1) << c.name << ": said once, not every step";
    // This must come last, because the ball adds a body of its own and the count above expects the
    // floor alone.
    expectTheWorldStillRuns(ctx);
  }
}

// The lid has no RigidBody, so its collider belongs to the crate's body. Refusing the lid must not
// take the crate's own box with it: the 1 m cube still lands with its centre at 0.5.
TEST(BadInput, ABadChildColliderIsLeftOutOfItsRigidBody) {
  PhysicsTestContext ctx;
  Object& crate = ctx.dynamicBox("Crate", {0, 3, 0}, {1, 1, 1}, 20);
  Object& lid = Object::create("Lid", &crate);
  lid.add<BoxCollider>().size = {1, 0, 1};
  ctx.simulate(2);
  EXPECT_TRUE(ctx.logged("BoxCollider on /Crate/Lid: size (1 0 1) must be positive"));
  EXPECT_NEAR(crate.position().y, 0.5f, 0.02f) << "the crate itself still falls and lands";
}

TEST(BadInput, ABusWithoutWheelsSaysSoAndStaysAPlainBody) {
  PhysicsTestContext ctx;
  Object& bus = ctx.bus({0, 1, 0});
  CarController& car = PhysicsTestContext::car(bus);
  // The wheels go before the first step, so the controller never sees a valid set.
  car.settings.wheels.clear();
  // Full throttle is held on purpose: if anything still drove the bus, z would change.
  car.holdInput({.throttle = 1});
  ctx.simulate(2);
  EXPECT_TRUE(ctx.logged("CarController on /Bus: no wheel definitions; it cannot drive")) << ctx.logText();
  EXPECT_EQ(ctx.errorCount(), 1);
  EXPECT_FALSE(car.drivable());
  EXPECT_NEAR(bus.position().z, 0, 0.05f) << "no wheels, no drive";
  // The bus starts at y = 1, so the limit shows that it fell at least 0.4 m and does not hang
  // where it was created.
  EXPECT_LT(bus.position().y, 0.6f) << "it dropped onto its body";
  expectTheWorldStillRuns(ctx);
}

TEST(BadInput, VehicleSettingsProblemsAreNamed) {
  struct Case {
    std::function<void(VehicleSettings&)> spoil;
    const char* problem;
  };
  // These texts are compared whole, unlike the log checks above. Wheels are numbered from 0, so
  // spoiling wheels[2] must name "wheel 2".
  const Case cases[] = {
      {[](VehicleSettings& s) { s.wheels[2].radius = 0; }, "wheel 2: radius must be positive"},
      {[](VehicleSettings& s) { s.wheels[1].mount.x = kNaN; }, "wheel 1: mount is not a finite position"},
      {[](VehicleSettings& s) { for (auto& w : s.wheels) w.driven = false; }, "no driven wheel"},
      {[](VehicleSettings& s) { s.suspensionStiffness = 0; },
       "suspension length, stiffness, travel and force must be positive"},
      {[](VehicleSettings& s) { s.maxSpeed = -1; }, "forces must not be negative and top speeds must be positive"},
  };
  PhysicsTestContext ctx;
  const VehicleSettings good = PhysicsTestContext::car(ctx.bus()).settings;
  // The unspoiled settings must have no problem of their own, or the cases below could report that
  // one instead.
  EXPECT_EQ(good.problem(), "");
  for (const Case& c : cases) {
    // A fresh copy for each case keeps one spoiled field from reaching the next.
    VehicleSettings s = good;
    c.spoil(s);
    EXPECT_EQ(s.problem(), c.problem);
  }
}

TEST(BadInput, ANonFinitePoseFromATweenIsRefusedOnceAndHealsWhenFixed) {
  PhysicsTestContext ctx;
  Object& swing = ctx.staticBox("Swing", {0, 1, 5}, {4, 2, 0.5f});
  // One step with a good pose first, so the swing is already in the world when its pose goes bad.
  ctx.steps(1);
  for (int i = 0; i < 10; ++i) {
    // The bad pose is written again before each step, as a running tween would do; ten bad steps
    // must still give one error.
    swing.setPosition({kNaN, 1, 5});
    ctx.steps(1);
  }
  EXPECT_TRUE(ctx.logged("Physics: /Swing has a non-finite pose")) << ctx.logText();
  EXPECT_EQ(ctx.errorCount(), 1) << "said once while it lasts";
  // The swing heals at z = 8, not at its old z = 5, so the crate dropped there also proves that
  // the body moved.
  swing.setPosition({0, 1, 8});
  ctx.steps(1);
  Object& crate = ctx.dynamicBox("Crate", {0, 4, 8}, {1, 1, 1}, 10);
  ctx.simulate(2);
  // The swing is 2 m high around y = 1, so its top is at 2 and the crate rests at 2.5. Without the
  // swing it would end at 0.5 on the floor.
  EXPECT_NEAR(crate.position().y, 2.5f, 0.02f) << "the swing is back in the world where it was put";
}

TEST(BadInput, ANonFinitePoseOnTheBusIsRefusedAndTheBusCarriesOn) {
  PhysicsTestContext ctx;
  Object& bus = ctx.bus();
  CarController& car = PhysicsTestContext::car(bus);
  ctx.simulate(1);
  const Vec3 before = bus.position();
  // Written once only: the next steps must replace it with the pose the dynamic body still holds.
  bus.setPosition({0, kNaN, 0});
  car.holdInput({.throttle = 1});
  ctx.simulate(2);
  EXPECT_TRUE(ctx.logged("Physics: /Bus has a non-finite pose")) << ctx.logText();
  EXPECT_TRUE(isFinite(bus.position())) << "the body wrote its own pose back";
  EXPECT_GT(bus.position().z, before.z + 1) << "and drives on";
}

TEST(BadInput, NonFiniteDrivingInputCountsAsNothing) {
  PhysicsTestContext ctx;
  Object& bus = ctx.bus();
  CarController& car = PhysicsTestContext::car(bus);
  ctx.simulate(1);
  // The steering value is valid; only the throttle is to be dropped.
  car.holdInput({.throttle = kNaN, .steer = 0.3f});
  ctx.simulate(2);
  EXPECT_TRUE(ctx.logged("CarController on /Bus: throttle is not a number; it counts as 0")) << ctx.logText();
  EXPECT_EQ(ctx.errorCount(), 1);
  // A speed that had itself become NaN would fail this comparison too.
  EXPECT_LT(std::fabs(car.speed()), 0.05f);
}

TEST(BadInput, AMasslessRigidBodyIsTreatedAsKinematic) {
  PhysicsTestContext ctx;
  Object& crate = ctx.dynamicBox("Crate", {0, 3, 0}, {1, 1, 1}, 0);
  ctx.simulate(1);
  EXPECT_TRUE(ctx.logged("RigidBody on /Crate: mass 0 must be positive; it is treated as kinematic"));
  // The comparison is exact, since even one step of gravity would change y.
  EXPECT_EQ(crate.position(), (Vec3{0, 3, 0}));
  expectTheWorldStillRuns(ctx);
}
