// The look's moving parts keep the car they found: a copy of a bus follows its own car, and a
// part that stood on no car finds one once it is put on it.
#include <gtest/gtest.h>

#include "PhysicsTestContext.h"
#include "gameplay/look/BrakeLights.h"
#include "platform/engine/MeshRenderer.h"

using namespace eng;
using namespace physics_test;

namespace {

BrakeLights& lampsOn(Object& parent) {
  Object& lamps = Object::create("TailLights", &parent);
  lamps.add<MeshRenderer>();
  return lamps.add<BrakeLights>();
}

}  // namespace

TEST(FollowedCar, ACopiedBusLightsItsLampsByItsOwnBrake) {
  PhysicsTestContext ctx;
  Object& bus = ctx.bus();
  BrakeLights& lights = lampsOn(bus);
  ctx.steps(2);  // the lamps have found their car
  Object& copy = Object::instantiate(bus);
  copy.setPosition({20, 0, 0});
  BrakeLights* copied = copy.find("TailLights")->get<BrakeLights>();
  ASSERT_NE(copied, nullptr);
  PhysicsTestContext::car(bus).holdInput({.throttle = 1});
  PhysicsTestContext::car(copy).holdInput({.brake = 1});
  ctx.steps(2);
  EXPECT_FALSE(lights.lit());
  EXPECT_TRUE(copied->lit());
  PhysicsTestContext::car(bus).holdInput({.brake = 1});
  PhysicsTestContext::car(copy).holdInput({.throttle = 1});
  ctx.steps(2);
  EXPECT_TRUE(lights.lit());
  EXPECT_FALSE(copied->lit());
}

TEST(FollowedCar, LampsOnNoCarFindOneOncePutOnIt) {
  PhysicsTestContext ctx;
  Object& bus = ctx.bus();
  Object& stand = Object::create("Stand");
  BrakeLights& lights = lampsOn(stand);
  PhysicsTestContext::car(bus).holdInput({.brake = 1});
  ctx.steps(2);
  EXPECT_FALSE(lights.lit()) << "no car to follow";
  stand.setParent(&bus, false);
  ctx.steps(2);
  EXPECT_TRUE(lights.lit());
}
