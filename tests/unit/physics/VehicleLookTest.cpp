// The moving parts of a bus's look, on the city bus driven on flat ground: wheels that roll by
// the distance covered, steer with the steered wheels and ride on their springs; the cabin's
// steering wheel; brake lamps; the door's second leaf; and the colours copies of one model wear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsTestContext.h"
#include "gameplay/look/BrakeLights.h"
#include "gameplay/look/DoorPartner.h"
#include "gameplay/look/PaintVariety.h"
#include "gameplay/look/RollingWheels.h"
#include "gameplay/look/SteeringWheel.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/physics/RigidBody.h"

using namespace eng;
using namespace physics_test;

namespace {

// The wheel's local axes in its parent's frame: where its axle and its "up" point now.
Vec3 axle(const Object& wheel) { return wheel.localRotation() * Vec3{0, 1, 0}; }  // the mesh's axle, local y
Vec3 spoke(const Object& wheel) { return wheel.localRotation() * Vec3{1, 0, 0}; }

class VehicleLook : public ::testing::Test {
 protected:
  PhysicsTestContext ctx;
  Object& bus = ctx.bus();
  CarController& car = PhysicsTestContext::car(bus);
  Object& wheels = Object::create("Wheels", &bus);
  std::vector<Object*> wheel;

  void SetUp() override {
    auto& rolling = wheels.add<RollingWheels>();
    for (size_t i = 0; i < car.settings.wheels.size(); ++i) {
      const WheelSettings& w = car.settings.wheels[i];
      Object& o = Object::create("Wheel" + std::to_string(i), &wheels);
      o.setLocalPosition({w.mount.x, w.radius, w.mount.z});
      o.setLocalEuler({0, 0, 90});  // the cylinder's axle along x
      rolling.wheels.emplace_back(&o);
      wheel.push_back(&o);
    }
    ctx.simulate(1.0);  // settles on its springs
  }

  int steered() const {
    for (size_t i = 0; i < car.settings.wheels.size(); ++i)
      if (car.settings.wheels[i].steers) return static_cast<int>(i);
    return -1;
  }
  int fixed() const {
    for (size_t i = 0; i < car.settings.wheels.size(); ++i)
      if (!car.settings.wheels[i].steers) return static_cast<int>(i);
    return -1;
  }
};

}  // namespace

TEST_F(VehicleLook, WheelsRollByTheDistanceCoveredAndHangOnTheirSprings) {
  ASSERT_GE(fixed(), 0);
  Object& w = *wheel[static_cast<size_t>(fixed())];
  const WheelSettings& s = car.settings.wheels[static_cast<size_t>(fixed())];
  // Standing, the hub hangs the spring's length below the mount: about a radius above the road.
  EXPECT_NEAR(w.localPosition().y, s.mount.y - *car.suspensionLength(fixed()), 1e-4f);
  EXPECT_NEAR(w.localPosition().y, s.radius, 0.08f);
  EXPECT_NEAR(std::fabs(axle(w).x), 1, 1e-3f) << "the axle lies across the bus";

  // Roll a little less than half a turn, so the angle is not ambiguous.
  car.holdInput({.throttle = 0.3f});
  const Vec3 start = bus.position();
  const Vec3 spokeBefore = spoke(w);
  ctx.simulateUntil([&] { return (bus.position() - start).length() > 1.2f * s.radius; }, 10);
  const float rolled = (bus.position() - start).length() / s.radius;  // radians
  const Vec3 spokeAfter = spoke(w);
  // The spoke turns about the axle (x) by the rolled angle, its top going forward (+z).
  EXPECT_NEAR(std::acos(std::clamp(dot(spokeBefore, spokeAfter), -1.0f, 1.0f)), rolled, 0.08f);
  EXPECT_GT(spokeAfter.z, 0.5f) << "forward rolling turns the top of the wheel ahead";
  EXPECT_NEAR(std::fabs(axle(w).x), 1, 1e-3f) << "rolling keeps the axle across";
}

TEST_F(VehicleLook, TheSteeredWheelsTurnWithTheSteeringAndTheOthersStayStraight) {
  ASSERT_GE(steered(), 0);
  car.holdInput({.throttle = 0.2f, .steer = 1});
  ctx.simulate(1.0);
  ASSERT_GT(car.steerAngle(), 10);
  // Yaw of the axle about the vertical: an axle along x turned right by a degrees points at
  // (cos a, 0, -sin a) or its opposite.
  const Vec3 front = axle(*wheel[static_cast<size_t>(steered())]);
  const float yaw = std::atan2(-front.z, front.x) * kRad2Deg;
  const float turned = std::fabs(yaw) > 90 ? (yaw > 0 ? yaw - 180 : yaw + 180) : yaw;
  EXPECT_NEAR(turned, car.steerAngle(), 0.5f) << "steering right turns the front wheels right";
  const Vec3 rear = axle(*wheel[static_cast<size_t>(fixed())]);
  EXPECT_NEAR(rear.z, 0, 1e-3f) << "a wheel that does not steer stays square to the bus";
}

TEST_F(VehicleLook, TheCabinSteeringWheelTurnsClockwiseWhenSteeringRight) {
  Object& column = Object::create("SteeringWheel", &bus);
  column.setLocalEuler({-50, 0, 0});  // its axis tilted up and back at the driver
  const Vec3 axis = column.localRotation() * Vec3{0, 1, 0};
  auto& turning = column.add<SteeringWheel>();
  turning.ratio = 4;
  car.holdInput({.throttle = 0.2f, .steer = 1});
  ctx.simulate(0.5);
  EXPECT_NEAR(dot(column.localRotation() * Vec3{0, 1, 0}, axis), 1, 1e-4f) << "it turns about its own column";
  // In the column's resting frame, the rim's far point (+z) moves to the driver's right (+x)
  // by the steering angle times the ratio.
  const Vec3 top = Quat::euler({-50, 0, 0}).inverse() * (column.localRotation() * Vec3{0, 0, 1});
  const float expected = std::remainder(car.steerAngle() * 4, 360.0f);
  ASSERT_GT(expected, 20);
  EXPECT_NEAR(std::atan2(top.x, top.z) * kRad2Deg, expected, 0.5f);
}

TEST_F(VehicleLook, BrakeLampsLightWhileBrakingOrParkedOnly) {
  Object& lamps = Object::create("TailLights", &bus);
  auto& mesh = lamps.add<MeshRenderer>();
  const Color unlit{0.5f, 0.05f, 0.05f, 1};
  mesh.color = unlit;
  auto& lights = lamps.add<BrakeLights>();
  car.holdInput({.throttle = 1});
  ctx.simulate(1.0);
  EXPECT_FALSE(lights.lit());
  EXPECT_EQ(mesh.color, unlit);
  car.holdInput({.brake = 1});
  ctx.steps(1);
  EXPECT_TRUE(lights.lit());
  EXPECT_EQ(mesh.color, lights.litColor);
  car.holdInput({});
  ctx.steps(1);
  EXPECT_EQ(mesh.color, unlit) << "rolling on without the brake";
  car.holdInput({.handbrake = true});
  ctx.steps(1);
  EXPECT_TRUE(lights.lit()) << "the handbrake";
  car.holdInput({});
  bus.get<RigidBody>()->setKinematic(true);
  ctx.steps(1);
  EXPECT_TRUE(lights.lit()) << "parked at a stop";
}

TEST_F(VehicleLook, TheDoorsSecondLeafMirrorsTheFirstAndOpensAtAStopOnItsOwn) {
  Object& first = Object::create("DoorLeaf", &bus);
  Object& second = Object::create("DoorLeaf2", &bus);
  auto& partner = second.add<DoorPartner>();
  partner.leader = &first;
  auto yaw = [](const Object& o) {
    const Vec3 along = o.localRotation() * Vec3{0, 0, 1};
    return std::atan2(along.x, along.z) * kRad2Deg;
  };
  // The game turns the first leaf by 109 degrees: the second turns as far the other way.
  first.setLocalEuler({0, 54.5f, 0});
  ctx.steps(1);
  EXPECT_NEAR(partner.openShare(), 0.5f, 1e-3f);
  EXPECT_NEAR(yaw(second), -54.5f, 0.05f);
  first.setLocalEuler({0, 0, 0});
  ctx.steps(1);
  EXPECT_NEAR(yaw(second), 0, 0.05f);

  // Parked, it waits as long as the game waits before passengers walk, then opens by itself.
  bus.get<RigidBody>()->setKinematic(true);
  ctx.simulate(1.9);
  EXPECT_NEAR(partner.openShare(), 0, 1e-6f);
  ctx.simulate(2.2);
  EXPECT_NEAR(partner.openShare(), 1, 1e-6f);
  EXPECT_NEAR(yaw(second), -109, 0.05f);
  bus.get<RigidBody>()->setKinematic(false);
  ctx.steps(1);
  EXPECT_NEAR(partner.openShare(), 0, 1e-6f) << "driving off, it follows the first leaf again";
}

TEST(PaintVariety, CopiesWearPaletteColoursByTheirPlaceAndOnlyThePaintChanges) {
  Engine engine;
  const Color paint{0.5f, 0.5f, 0.5f, 1}, glass{0.1f, 0.1f, 0.2f, 1};
  const std::vector<Color> palette = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
  Object& model = Object::create("Car");
  model.add<MeshRenderer>().color = paint;
  Object& cabin = Object::create("Cabin", &model);
  cabin.add<MeshRenderer>().color = glass;
  cabin.add<MeshRenderer>().color = paint;
  auto& variety = model.add<PaintVariety>();
  variety.paint = paint;
  variety.palette = palette;
  model.setActive(false);
  std::vector<size_t> chosen;
  for (int i = 0; i < 8; ++i) {
    Object& car = Object::instantiate(model);
    car.setPosition({2.5f, 0, -180.0f + 37.5f * static_cast<float>(i)});
    car.setActive(true);
    engine.runFrames(1, 0.02f);
    const size_t pick = car.get<PaintVariety>()->choiceFor(car.position());
    chosen.push_back(pick);
    EXPECT_EQ(car.get<MeshRenderer>()->color, palette[pick]);
    const auto cabinMeshes = car.find("Cabin")->getAll<MeshRenderer>();
    EXPECT_EQ(cabinMeshes[0]->color, glass) << "what is not paint keeps its colour";
    EXPECT_EQ(cabinMeshes[1]->color, palette[pick]) << "the paint on a child";
    EXPECT_EQ(variety.choiceFor(car.position()), pick) << "the same place, the same colour";
  }
  std::sort(chosen.begin(), chosen.end());
  EXPECT_GE(std::unique(chosen.begin(), chosen.end()) - chosen.begin(), 3) << "eight places, several colours";
}

TEST_F(VehicleLook, AWheelListChangedFromOutsideIsTakenAsItStands) {
  auto& rolling = *wheels.get<RollingWheels>();
  Object& extra = Object::create("Extra", &wheels);
  rolling.trailerWheels.emplace_back(&extra);
  rolling.wheels.pop_back();
  car.holdInput({.throttle = 0.5f});
  ctx.simulate(0.5);
  EXPECT_NE(extra.localRotation(), Quat{}) << "the new trailer wheel rolls";
}
