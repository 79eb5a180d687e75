// Two identical worlds stepped the same way stay identical, bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "PhysicsTestContext.h"
#include "gameplay/ResetCars.h"
#include "gameplay/TrafficCars.h"
#include "platform/physics/RigidBody.h"

using namespace eng;
using namespace physics_test;

namespace {

struct Sample {
  // Four positions and angles held by value, so the whole struct can be compared as raw memory.
  Vec3 bus, busEuler, crate, traffic;
  // Compares bits rather than values: 0 and -0 count as different, and two NaNs with the same bits
  // as equal.
  bool operator==(const Sample& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
};

// A drive with steering, a crate to knock over, traffic and a wall to get stuck against.
std::vector<Sample> run() {
  PhysicsTestContext ctx;
  ctx.staticBox("Wall", {30, 1.5f, 20}, {1, 3, 20}, "Env");
  Object& crate = ctx.dynamicBox("Crate", {0, 0.5f, 25}, {1, 1, 1}, 30);
  Object& traffic = ctx.staticBox("Traffic", {-10, 0.9f, 40}, {1.9f, 1.5f, 4.4f});
  traffic.setEuler({0, 90, 0});
  traffic.add<TrafficCars>().movingSpeed = 10;
  Object& bus = ctx.bus();
  bus.add<ResetCars>();
  CarController& car = PhysicsTestContext::car(bus);
  std::vector<Sample> samples;
  // Four inputs of 150 frames each give 600 samples, 10 s of play.
  const CarInput plan[] = {
      {.throttle = 1}, {.throttle = 1, .steer = 0.6f}, {.brake = 0.5f, .steer = -1}, {.throttle = 1}};
  for (const CarInput& in : plan) {
    car.holdInput(in);
    for (int i = 0; i < 150; ++i) {
      // A frame of 1/60 s is shorter than the 0.02 s physics step, so the samples also cover
      // frames that do not line up with steps.
      ctx.engine.frame(1.0 / 60);
      samples.push_back({bus.position(), bus.euler(), crate.position(), traffic.position()});
    }
  }
  return samples;
}

}  // namespace

TEST(Determinism, TwoIdenticalWorldsStayIdentical) {
  // The first world is gone before the second is built, so state leaking from one run into the
  // next would show up as a difference too.
  const std::vector<Sample> first = run();
  const std::vector<Sample> second = run();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_TRUE(first[i] == second[i]) << "apart at frame " << i;
  // Two worlds in which nothing moved would also be identical, so the bus must end more than 20 m
  // from its first sample.
  EXPECT_GT(distance(first.front().bus, first.back().bus), 20) << "the run did go somewhere";
}
