// Bodies and poses: dynamic bodies write their pose back, moved static and kinematic ones push,
// a frozen (kinematic) bus stays put, and objects moved by hand are seen by physics.
#include <gtest/gtest.h>

#include "PhysicsTestContext.h"
#include "platform/engine/Reflection.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

using namespace eng;
using namespace physics_test;

// Falling 4.5 m takes about one second, which leaves two for settling. The 30 degree yaw is there
// to show that the rotation survives the trip through the body and back, not just the position.
TEST(Bodies, ADroppedCrateComesToRestOnTheFloorAndItsObjectFollows) {
  PhysicsTestContext ctx;
  Object& crate = ctx.dynamicBox("Crate", {3, 5, 2}, {1, 1, 1}, 50);
  crate.setEuler({0, 30, 0});
  ctx.simulate(3);
  EXPECT_NEAR(crate.position().x, 3, 0.01f);
  EXPECT_NEAR(crate.position().y, 0.5f, 0.02f) << "resting on the floor";
  EXPECT_NEAR(crate.euler().y, 30, 0.1f);
  EXPECT_LT(crate.get<RigidBody>()->velocity.length(), 0.01f);
}

TEST(Bodies, ACentreOfMassOffsetKeepsTheObjectWhereTheShapeIs) {
  PhysicsTestContext ctx;
  Object& crate = ctx.dynamicBox("Crate", {0, 0.5f, 0}, {2, 1, 2}, 50);
  // The crate already rests at y = 0.5. If the body's centre of mass were written back as the
  // object's position, y would come out near 0.2.
  crate.get<RigidBody>()->centerOfMass = {0, -0.3f, 0};
  ctx.simulate(1);
  EXPECT_NEAR(crate.position().y, 0.5f, 0.02f);
}

TEST(Bodies, AFrozenBusStaysPutWhenPushedAndDrivesAgainWhenUnfrozen) {
  PhysicsTestContext ctx;
  Object& bus = ctx.bus();
  CarController& car = PhysicsTestContext::car(bus);
  ctx.simulate(1);
  RigidBody& rb = *car.rigidBody();
  // Frozen only after a second of settling, so the parked pose is the one at rest on the springs.
  rb.setKinematic(true);
  const Vec3 parked = bus.position();
  const Quat parkedRotation = bus.rotation();
  // The throttle stays held through the whole test: it must do nothing while the bus is frozen and
  // work again afterwards without a new call.
  car.holdInput({.throttle = 1});

  // A heavy crate slides into its side at 15 m/s.
  Object& crate = ctx.dynamicBox("Crate", {6, 1.5f, 0}, {2, 2, 2}, 20000);
  crate.add<EventProbe>();
  // At 15 m/s the crate would travel 30 m in the two seconds if nothing stopped it, so the exact
  // pose checks below follow a real blow.
  crate.get<RigidBody>()->velocity = {-15, 0, 0};
  ctx.simulate(2);
  EXPECT_EQ(crate.get<EventProbe>()->count("begin Player"), 1) << "the crate did hit the bus";
  EXPECT_GT(crate.position().x, 2.0f) << "and bounced off it";
  // Exact equality: a kinematic body must not shift even by a rounding error.
  EXPECT_EQ(bus.position(), parked);
  EXPECT_EQ(bus.rotation(), parkedRotation);
  EXPECT_FALSE(car.drivable()) << "a frozen bus does not drive";

  rb.setKinematic(false);
  ctx.simulate(3);
  EXPECT_TRUE(car.drivable());
  EXPECT_GT(car.speed(), 1) << "unfrozen, it answers the throttle again";
}

// The stop's hand-over: the bus is put on the spot, frozen in the same frame, and unfrozen
// later. Its body must be where the object is all along, and it drives on from the spot.
TEST(Bodies, ABusParkedThenFrozenKeepsTheParkingPoseAfterItIsUnfrozen) {
  PhysicsTestContext ctx;
  // The entry pose differs from the spot by 1.5 m in x, 7 m in z and 10 degrees, far more than the
  // tolerances below, so a body left behind cannot pass.
  Object& bus = ctx.bus({1, 0, 3}, 10);
  CarController& car = PhysicsTestContext::car(bus);
  ctx.simulate(1);
  RigidBody& rb = *car.rigidBody();
  // The height is the settled one, so the move neither drops the bus nor presses it into the
  // ground.
  const Vec3 spot{2.5f, bus.position().y, -4};
  // No step runs between placing and freezing. The body therefore turns kinematic before a step
  // has seen the new pose, and must take it over all the same.
  bus.setPose(spot, Quat::euler({0, 0, 0}));
  rb.setKinematic(true);
  ctx.simulate(0.5);
  // The Bullet body is read directly, because the object's own position would show the spot even
  // if the body had stayed behind.
  const btVector3 bodyAt = rb.bulletBody()->getWorldTransform().getOrigin();
  EXPECT_NEAR(bodyAt.x(), spot.x, 0.3f) << "the frozen body is at the spot, not at the entry pose";
  EXPECT_NEAR(bodyAt.z(), spot.z, 0.3f);

  rb.setKinematic(false);
  // Two steps are enough to reveal a jump back to an old pose; the longer run after them looks for
  // slow drift.
  ctx.steps(2);
  EXPECT_NEAR(bus.position().x, spot.x, 0.05f) << "no jump back after the hand-over";
  EXPECT_NEAR(bus.position().z, spot.z, 0.05f);
  EXPECT_NEAR(headingChange(0, bus.euler().y), 0, 0.5f);
  ctx.simulate(2);
  EXPECT_NEAR(bus.position().x, spot.x, 0.1f) << "standing still, it stays on the spot";
  EXPECT_NEAR(bus.position().z, spot.z, 0.1f);
  EXPECT_NEAR(headingChange(0, bus.euler().y), 0, 0.5f);
}

// The write goes through reflection and not through setKinematic, so the world has to notice the
// changed field by itself. An empty string from set means that the write was accepted.
TEST(Bodies, TheKinematicFieldWrittenByNameTakesEffectAtTheNextStep) {
  PhysicsTestContext ctx;
  Object& crate = ctx.dynamicBox("Crate", {0, 5, 0}, {1, 1, 1}, 50);
  RigidBody& rb = *crate.get<RigidBody>();
  const FieldInfo* kinematic = Reflection::of(rb)->field("kinematic");
  // An ASSERT, because the next line dereferences the pointer.
  ASSERT_NE(kinematic, nullptr);
  ASSERT_EQ(kinematic->set(&rb, Value(true)), "");
  ctx.simulate(1);
  EXPECT_EQ(crate.position(), (Vec3{0, 5, 0})) << "kinematic: gravity does not move it";
  ASSERT_EQ(kinematic->set(&rb, Value(false)), "");
  ctx.simulate(1);
  // One second of free fall from y = 5 brings the crate close to the floor, well below 3.
  EXPECT_LT(crate.position().y, 3) << "dynamic again, it falls";
}

TEST(Bodies, AVelocityWrittenByNameIsAppliedAndReadBack) {
  PhysicsTestContext ctx;
  Object& puck = ctx.dynamicBox("Puck", {0, 2, 0}, {1, 1, 1}, 10);
  RigidBody& rb = *puck.get<RigidBody>();
  rb.useGravity = false;
  // The body exists before the velocity is written, so the value has to reach a running body and
  // not just its creation.
  ctx.simulate(0.1);
  const FieldInfo* velocity = Reflection::of(rb)->field("velocity");
  ASSERT_EQ(velocity->set(&rb, Value(Vec3{4, 0, 0})), "");
  ctx.simulate(1);
  // With gravity off and nothing to touch, 4 m/s for one second gives 4 m.
  EXPECT_NEAR(puck.position().x, 4, 0.05f);
  EXPECT_NEAR(puck.position().y, 2, 1e-4f);
  EXPECT_NEAR(rb.velocity.x, 4, 0.05f);
}

TEST(Bodies, AStaticColliderMovedByItsTransformPushesWhatItMeets) {
  PhysicsTestContext ctx;
  Object& crate = ctx.dynamicBox("Crate", {0, 0.5f, 0}, {1, 1, 1}, 50);
  Object& plough = ctx.staticBox("Plough", {-3, 1, 0}, {1, 2, 4});
  ctx.simulate(2);  // the crate falls asleep: only a kinematic mover wakes it
  for (int i = 0; i < 100; ++i) {
    // At 0.02 s a step, 100 moves of 0.05 m carry the plough 5 m, from x = -3 to 2, right through
    // the crate's starting place.
    plough.translate({0.05f, 0, 0});  // 2.5 m/s
    ctx.steps(1);
  }
  EXPECT_GT(crate.position().x, 1.0f) << "pushed ahead of the plough";
  // The half widths, 0.5 + 0.5, put the centres 1 m apart when the faces touch; 0.9 allows 0.1 m
  // of overlap.
  EXPECT_GT(crate.position().x, plough.position().x + 0.9f) << "and never passed through";
}

TEST(Bodies, AKinematicBodyMovedByItsTransformCarriesItsSpeedIntoTheStep) {
  PhysicsTestContext ctx;
  // The kerbs stand from x = 20 onwards at z = 8, out of the slider's way, and fill the world with
  // other bodies.
  for (int i = 0; i < 50; ++i) ctx.staticBox("Kerb" + std::to_string(i), {20.0f + i, 0.1f, 8}, {0.5f, 0.2f, 0.5f});
  Object& slider = ctx.dynamicBox("Slider", {0, 3, 0}, {1, 1, 1}, 50);
  slider.get<RigidBody>()->setKinematic(true);
  ctx.steps(2);
  for (int i = 0; i < 10; ++i) {
    slider.translate({0.05f, 0, 0});  // 2.5 m/s
    ctx.steps(1);
  }
  // Bullet derives a kinematic body's speed from its move, for the contacts it makes.
  const btCollisionObjectArray& objects = PhysicsWorld::of().bullet().getCollisionObjectArray();
  const btRigidBody* moved = nullptr;
  // upcast gives null for objects that are not rigid bodies, hence the test before use. The slider
  // is the only body made kinematic here, so the filter picks it out from among the kerbs and the
  // floor.
  for (int i = 0; i < objects.size(); ++i)
    if (const btRigidBody* r = btRigidBody::upcast(objects[i]); r && r->isKinematicObject()) moved = r;
  ASSERT_NE(moved, nullptr);
  // 0.05 m in a step of 0.02 s is 2.5 m/s.
  EXPECT_NEAR(moved->getLinearVelocity().x(), 2.5f, 0.05f);
  EXPECT_NEAR(moved->getLinearVelocity().y(), 0, 1e-3f);
}

TEST(Bodies, ADynamicBodyMovedByHandJumpsThere) {
  PhysicsTestContext ctx;
  Object& crate = ctx.dynamicBox("Crate", {0, 0.5f, 0}, {1, 1, 1}, 50);
  ctx.simulate(1);
  // If the move went unnoticed, the body would write its old pose back and the crate would return
  // to x = 0.
  crate.setPosition({10, 0.5f, -4});
  ctx.simulate(1);
  EXPECT_NEAR(crate.position().x, 10, 0.01f);
  EXPECT_NEAR(crate.position().z, -4, 0.01f);
  EXPECT_NEAR(crate.position().y, 0.5f, 0.02f);
}

TEST(Bodies, ChildCollidersMakeOneCompoundWithTheirRigidBody) {
  PhysicsTestContext ctx;
  Object& cart = Object::create("Cart");
  cart.setPosition({0, 3, 0});
  // The cart has no collider of its own, so its whole shape comes from the two children below.
  cart.add<RigidBody>().mass = 100;
  for (float x : {-1.5f, 1.5f}) {
    Object& side = Object::create("Side", &cart);
    side.setLocalPosition({x, 0, 0});
    side.add<BoxCollider>().size = {1, 1, 1};
  }
  ctx.simulate(3);
  EXPECT_NEAR(cart.position().y, 0.5f, 0.02f) << "rests on both child boxes";
  EXPECT_LT(tilt(cart), 0.5f) << "level: a box each side carries it";
  // Had the sides become bodies of their own, the count would be higher than 2.
  EXPECT_EQ(ctx.world().bodyCount(), 2u) << "the floor and the cart";
}

TEST(Bodies, HiddenObjectsLeaveTheWorldAndComeBackWhenShown) {
  PhysicsTestContext ctx;
  Object& crate = ctx.dynamicBox("Crate", {0, 0.5f, 0}, {1, 1, 1}, 50);
  ctx.simulate(0.5);
  EXPECT_EQ(ctx.world().bodyCount(), 2u);
  ctx.floor.setActive(false);
  ctx.simulate(0.5);
  EXPECT_EQ(ctx.world().bodyCount(), 1u);
  // Half a second of free fall is about 1.2 m, which takes the crate from 0.5 to about -0.7.
  EXPECT_LT(crate.position().y, -0.5f) << "no floor: it falls";
  crate.setActive(false);
  ctx.simulate(0.1);
  EXPECT_EQ(ctx.world().bodyCount(), 0u);
  ctx.floor.setActive(true);
  // The crate is moved while it is out of the world, so it must come back at the new position and
  // not where it left.
  crate.setPosition({0, 2, 0});
  crate.setActive(true);
  ctx.simulate(2);
  EXPECT_EQ(ctx.world().bodyCount(), 2u);
  EXPECT_NEAR(crate.position().y, 0.5f, 0.02f);
}
