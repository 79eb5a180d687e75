// The chase camera settles behind the driven bus, slides sideways by its offset and follows
// turns smoothly.
#include <gtest/gtest.h>

#include "PhysicsTestContext.h"
#include "platform/physics/ChaseCamera.h"

using namespace eng;
using namespace physics_test;

TEST(ChaseCamera, SettlesBehindAndAboveTheActiveBusShiftedByItsSidewaysOffset) {
  for (float offset : {0.0f, 2.0f, -1.5f}) {
    PhysicsTestContext ctx;
    Object& bus = ctx.bus({3, 0, 4}, 90);
    ChaseCamera& cam = Object::create("ChaseCamera").add<ChaseCamera>();
    cam.sidewaysOffset = offset;
    ctx.simulate(2);
    const Vec3 want = bus.position() - bus.forward() * cam.distance + bus.right() * offset;
    EXPECT_NEAR(cam.object().position().x, want.x, 0.05f) << "offset " << offset;
    EXPECT_NEAR(cam.object().position().z, want.z, 0.05f) << "offset " << offset;
    EXPECT_NEAR(cam.object().position().y, bus.position().y + cam.height, 0.05f);
    const Vec3 look = (bus.position() + Vec3{0, cam.lookHeight, 0} - cam.object().position()).normalized();
    EXPECT_GT(dot(cam.object().forward(), look), 0.9999f) << "it looks at the bus";
  }
}

TEST(ChaseCamera, SwingsRoundAfterATurnGraduallyAndFollowsAGivenTarget) {
  PhysicsTestContext ctx;
  Object& bus = ctx.bus();
  Object& other = Object::create("Other");
  other.setPosition({0, 0, 50});
  ChaseCamera& cam = Object::create("ChaseCamera").add<ChaseCamera>();
  ctx.simulate(1);
  EXPECT_EQ(cam.followed(), &bus);
  bus.setEuler({0, 90, 0});  // turned at once
  ctx.steps(1);
  const float yawAfterOneStep = cam.object().euler().y;
  EXPECT_GT(yawAfterOneStep, 0.5f);
  EXPECT_LT(yawAfterOneStep, 20) << "it eases round";
  ctx.simulate(3);
  EXPECT_NEAR(cam.object().euler().y, 90, 1);
  cam.target = &other;
  ctx.simulate(3);
  EXPECT_NEAR(cam.object().position().z, 50 - cam.distance, 0.5f);
}

TEST(ChaseCamera, StandsStillWhileTheGameIsPaused) {
  PhysicsTestContext ctx;
  Object& bus = ctx.bus();
  ChaseCamera& cam = Object::create("ChaseCamera").add<ChaseCamera>();
  ctx.simulate(1);
  bus.setEuler({0, 90, 0});
  ctx.engine.setTimeScale(0);
  const Vec3 at = cam.object().position();
  ctx.steps(10);
  EXPECT_EQ(cam.object().position(), at);
}
