// Static colliders are looked at only when something they hang from has moved: a move of a
// parent, of a parent taken on later, or of the collider itself between steps is still seen.
#include <gtest/gtest.h>

#include "PhysicsTestContext.h"

using namespace eng;
using namespace physics_test;

namespace {

// Pushes `mover` 2.5 m/s along x for two seconds, a step at a time, and says whether the crate
// resting ahead of the plough went ahead of it.
bool pushes(PhysicsTestContext& ctx, Object& mover, Object& crate, Object& plough) {
  for (int i = 0; i < 100; ++i) {
    mover.translate({0.05f, 0, 0});
    ctx.steps(1);
  }
  return crate.position().x > 1.0f && crate.position().x > plough.position().x + 0.9f;
}

}  // namespace

TEST(StaticMoves, AColliderMovedByItsParentPushesWhatItMeets) {
  PhysicsTestContext ctx;
  Object& crate = ctx.dynamicBox("Crate", {0, 0.5f, 0}, {1, 1, 1}, 50);
  Object& rig = Object::create("Rig");
  Object& plough = ctx.staticBox("Plough", {-3, 1, 0}, {1, 2, 4});
  plough.setParent(&rig);
  ctx.simulate(2);  // everything at rest: the steps find nothing moved
  EXPECT_TRUE(pushes(ctx, rig, crate, plough));
}

// The collider's own parent changes parents; neither parent had moved, so the collider's
// place is the same and it stays static until the new one moves.
TEST(StaticMoves, ACollidersParentPutUnderAnotherFollowsThatOne) {
  PhysicsTestContext ctx;
  Object& crate = ctx.dynamicBox("Crate", {0, 0.5f, 0}, {1, 1, 1}, 50);
  Object& oldRig = Object::create("OldRig");
  Object& newRig = Object::create("NewRig");
  Object& frame = Object::create("Frame", &oldRig);
  Object& plough = ctx.staticBox("Plough", {-3, 1, 0}, {1, 2, 4});
  plough.setParent(&frame);
  ctx.simulate(1);
  frame.setParent(&newRig, false);
  ctx.simulate(1);
  oldRig.translate({0, 0, 30});  // no longer above it: nothing follows
  ctx.simulate(1);
  EXPECT_NEAR(crate.position().x, 0, 0.05f);
  EXPECT_TRUE(pushes(ctx, newRig, crate, plough));
}

TEST(StaticMoves, AColliderMovedWhileNothingElseMovesIsSeenAtTheNextStep) {
  PhysicsTestContext ctx;
  Object& crate = ctx.dynamicBox("Crate", {0, 0.5f, 0}, {1, 1, 1}, 50);
  Object& plough = ctx.staticBox("Plough", {-3, 1, 0}, {1, 2, 4});
  ctx.simulate(2);
  EXPECT_TRUE(pushes(ctx, plough, crate, plough));
}
