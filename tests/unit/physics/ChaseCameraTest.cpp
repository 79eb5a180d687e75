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
    // The bus is turned by 90 degrees, so a camera that worked along the world's axes instead of
    // the bus's would end up in the wrong place.
    Object& bus = ctx.bus({3, 0, 4}, 90);
    ChaseCamera& cam = Object::create("ChaseCamera").add<ChaseCamera>();
    cam.sidewaysOffset = offset;
    ctx.simulate(2);
    // Only x and z of this point are used; the height is checked on its own against cam.height.
    const Vec3 want = bus.position() - bus.forward() * cam.distance + bus.right() * offset;
    EXPECT_NEAR(cam.object().position().x, want.x, 0.05f) << "offset " << offset;
    EXPECT_NEAR(cam.object().position().z, want.z, 0.05f) << "offset " << offset;
    EXPECT_NEAR(cam.object().position().y, bus.position().y + cam.height, 0.05f);
    const Vec3 look = (bus.position() + Vec3{0, cam.lookHeight, 0} - cam.object().position()).normalized();
    // A dot product above 0.9999 between unit vectors means less than about 0.8 degrees apart.
    EXPECT_GT(dot(cam.object().forward(), look), 0.9999f) << "it looks at the bus";
  }
}

TEST(ChaseCamera, SwingsRoundAfterATurnGraduallyAndFollowsAGivenTarget) {
  PhysicsTestContext ctx;
  Object& bus = ctx.bus();
  Object& other = Object::create("Other");
  // This object has no CarController, so the camera can come to it only through target, set
  // further down.
  other.setPosition({0, 0, 50});
  ChaseCamera& cam = Object::create("ChaseCamera").add<ChaseCamera>();
  ctx.simulate(1);
  EXPECT_EQ(cam.followed(), &bus);
  bus.setEuler({0, 90, 0});  // turned at once
  ctx.steps(1);
  const float yawAfterOneStep = cam.object().euler().y;
  // After one step the camera must have begun to turn but still have most of the 90 degrees ahead
  // of it. Jumping at once and not reacting both fail.
  EXPECT_GT(yawAfterOneStep, 0.5f);
  EXPECT_LT(yawAfterOneStep, 20) << "it eases round";
  ctx.simulate(3);
  EXPECT_NEAR(cam.object().euler().y, 90, 1);
  cam.target = &other;
  ctx.simulate(3);
  // The other object keeps its default heading of +z, so behind it means a smaller z: at the
  // default distance of 12 that is 38.
  EXPECT_NEAR(cam.object().position().z, 50 - cam.distance, 0.5f);
}

TEST(ChaseCamera, StandsStillWhileTheGameIsPaused) {
  PhysicsTestContext ctx;
  Object& bus = ctx.bus();
  ChaseCamera& cam = Object::create("ChaseCamera").add<ChaseCamera>();
  ctx.simulate(1);
  // The turn gives the camera a reason to swing; without it, standing still would prove nothing.
  bus.setEuler({0, 90, 0});
  ctx.engine.setTimeScale(0);
  const Vec3 at = cam.object().position();
  ctx.steps(10);
  EXPECT_EQ(cam.object().position(), at);
}

TEST(ChaseCamera, ABusesOwnTuningFramesItAndSpeedDrawsTheCameraBack) {
  PhysicsTestContext ctx;
  Object& bus = ctx.bus();
  // The tuning sits on the bus, not on the camera, and the camera has to find it on what it
  // follows.
  auto& tuning = bus.add<ChaseCameraTuning>();
  tuning.distance = 18;
  tuning.height = 7;
  tuning.lookHeight = 2;
  tuning.lookAhead = 10;
  tuning.pullBack = 0.2f;
  tuning.maxPullBack = 2;
  ChaseCamera& cam = Object::create("ChaseCamera").add<ChaseCamera>();
  ctx.simulate(2);
  const Vec3 at = cam.object().position();
  EXPECT_NEAR(bus.position().z - at.z, 18, 0.1f) << "the bus's distance, not the camera's 12";
  EXPECT_NEAR(at.y - bus.position().y, 7, 0.1f);
  const Vec3 ahead = (bus.position() + bus.forward() * 10 + Vec3{0, 2, 0} - at).normalized();
  EXPECT_GT(dot(cam.object().forward(), ahead), 0.9999f) << "it looks at the road ahead of the bus";

  PhysicsTestContext::car(bus).holdInput({.throttle = 1});
  ctx.simulate(8);
  // Projecting onto the bus's forward axis leaves the camera's height out of the distance.
  const float behind = dot(bus.position() - cam.object().position(), bus.forward());
  EXPECT_GT(behind, 18.5f) << "drawn back at speed";
  // The limit is 18 + 2 = 20 m; the remaining 0.3 m is for the lag of a camera chasing a moving
  // bus.
  EXPECT_LE(behind, 20.3f) << "never more than the tuning's limit (and a little lag)";
}
