// Rotation tweens take the shortest way; look-at faces the point from where the object stands
// when the tween begins.
#include <gtest/gtest.h>

#include "TweenTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tweens.h"

using namespace eng;

namespace {

// Checks the path of rotation tweens as well as their end, by stopping half way and measuring the
// angle to an expected rotation. Comparing angles between rotations avoids trouble with Euler
// values, where 350 and -10 mean the same turn. Later cases cover turning in a parent's space and
// look-at, which works out its direction when the tween begins and not when it is requested.
Quat yaw(float degrees) { return Quat::euler({0, degrees, 0}); }

struct TurnCase {
  float fromYaw, toYaw;
  float halfwayYaw;  // the middle of the short arc
};

class ShortestTurnTest : public ::testing::TestWithParam<TurnCase> {
 protected:
  Engine engine;
};

}  // namespace

TEST_P(ShortestTurnTest, PassesTheMiddleOfTheShortArc) {
  const TurnCase& c = GetParam();
  Object& o = Object::create("O");
  o.setRotation(yaw(c.fromYaw));
  tweenRotate(o, Vec3{0, c.toYaw, 0}, 1.0).ease(Ease::Linear);
  engine.runFrames(5, 0.1);
  EXPECT_LT(angleBetween(o.rotation(), yaw(c.halfwayYaw)), 0.05f) << "at " << o.euler().y;
  engine.runFrames(5, 0.1);
  EXPECT_LT(angleBetween(o.rotation(), yaw(c.toYaw)), 0.01f);
}

// From 300 to 30 the short way is +90, so the middle is 345; the long way would pass 165. From
// -170 to 170 it is only 20 degrees, through 180.
INSTANTIATE_TEST_SUITE_P(Arcs, ShortestTurnTest,
                         ::testing::Values(TurnCase{350, 10, 0},  // through 0, not through 180
                                           TurnCase{10, 350, 0}, TurnCase{0, 120, 60}, TurnCase{300, 30, 345},
                                           TurnCase{-170, 170, 180}));

TEST(TweenRotateLocal, DoorLeafTurnsInItsParentsSpaceAndBack) {
  Engine engine;
  Object& bus = Object::create("Bus");
  bus.setEuler({0, 90, 0});
  Object& door = Object::create("Door", &bus);
  tweenRotateLocal(door, Vec3{0, 109, 0}, 2.0).ease(Ease::Linear);
  engine.runFrames(10, 0.1);
  EXPECT_LT(angleBetween(door.localRotation(), yaw(54.5f)), 0.05f);
  engine.runFrames(10, 0.1);
  EXPECT_LT(angleBetween(door.localRotation(), yaw(109)), 0.01f);
  EXPECT_LT(angleBetween(door.rotation(), yaw(199)), 0.01f) << "the bus's turn comes on top";

  // The way back starts from the 109 degrees reached above, so the first tween must have finished
  // by now.
  tweenRotateLocal(door, Vec3{0, 0, 0}, 2.0);
  engine.runFrames(20, 0.1);
  EXPECT_LT(angleBetween(door.localRotation(), Quat{}), 0.01f);
}

namespace {

struct LookCase {
  Vec3 point;
};

class LookAtTest : public ::testing::TestWithParam<LookCase> {
 protected:
  Engine engine;
};

}  // namespace

TEST_P(LookAtTest, EndsFacingThePointAfterTurningHalfWayAtHalfTime) {
  const Vec3 from{1, 2, 3};
  Object& person = Object::create("Person");
  person.setPosition(from);
  person.setEuler({10, 20, 0});
  const Quat start = person.rotation();
  tweenLookAt(person, GetParam().point, 1.0).ease(Ease::Linear);
  engine.runFrames(5, 0.1);
  const Quat half = person.rotation();
  engine.runFrames(5, 0.1);
  const Vec3 wanted = (GetParam().point - from).normalized();
  EXPECT_GT(dot(person.forward(), wanted), 0.9999f);
  // No fixed middle is listed for these points, so the turn made by half time is compared with
  // half of the whole turn from the tilted start.
  EXPECT_NEAR(angleBetween(start, half), angleBetween(start, person.rotation()) / 2, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Points, LookAtTest,
                         ::testing::Values(LookCase{{11, 2, 3}}, LookCase{{1, 2, -7}}, LookCase{{4, 6, 3}},
                                           LookCase{{1, 12, 3}},  // straight up
                                           LookCase{{-5, -1, 9}}));

// From (10, 0, 10) the point lies straight along +z. Aiming from the origin, where the object
// stood at the request, would give a dot product of about 0.89 and fail.
TEST(TweenLookAt, AimsFromWhereTheObjectStandsWhenItBegins) {
  Engine engine;
  Object& person = Object::create("Person");
  tweenLookAt(person, {10, 0, 20}, 0.5).delay(0.5);
  person.setPosition({10, 0, 10});  // moved before the delay is over
  engine.runFrames(10, 0.1);
  EXPECT_GT(dot(person.forward(), Vec3{0, 0, 1}), 0.9999f);
}

// With no distance to the point there is no direction to face, so the rotation must stay as it
// was, yet the tween still completes and calls back once.
TEST(TweenLookAt, StandingOnThePointKeepsTheRotation) {
  Engine engine;
  Object& person = Object::create("Person");
  person.setPosition({3, 0, 3});
  person.setEuler({0, 45, 0});
  const Quat before = person.rotation();
  int done = 0;
  tweenLookAt(person, {3, 0, 3}, 0.3).onComplete([&] { ++done; });
  engine.runFrames(5, 0.1);
  EXPECT_LT(angleBetween(person.rotation(), before), 0.01f);
  EXPECT_EQ(done, 1);
}
