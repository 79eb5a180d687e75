// Shortcuts in the rotation maths must give the very bits of the long way: the replay of a
// record compares the bus's pose to the bit, and scripts print angles.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/RecentResults.h"

using namespace eng;

namespace {

std::vector<uint32_t> bits(Quat q) {
  return {std::bit_cast<uint32_t>(q.x), std::bit_cast<uint32_t>(q.y), std::bit_cast<uint32_t>(q.z),
          std::bit_cast<uint32_t>(q.w)};
}

Quat longWay(Vec3 d) {
  return Quat::angleAxis(d.y, {0, 1, 0}) * Quat::angleAxis(d.x, {1, 0, 0}) * Quat::angleAxis(d.z, {0, 0, 1});
}

TEST(RotationBits, EulerAnglesOfZeroGiveTheLongWaysBits) {
  const float values[] = {0.0f, -0.0f, 90, -90, 180, 359.99f, 1e-30f, -1e-30f, 12.5f, -200};
  for (float x : values)
    for (float y : values)
      for (float z : values)
        EXPECT_EQ(bits(Quat::euler({x, y, z})), bits(longWay({x, y, z}))) << x << " " << y << " " << z;
}

TEST(RotationBits, YawAloneIsTheEulerYawToTheBit) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> angle(-720, 720);
  std::vector<Quat> turns = {Quat{}, Quat::euler({90, 30, 0}), Quat::euler({-90, 200, 0}), Quat::euler({89.9f, 10, 5}),
                             Quat{0, 0, 0, -1}, Quat{1e-20f, -0.0f, 0, 1}, Quat{0, 0, 0, 0}};
  for (int i = 0; i < 20000; ++i) turns.push_back(Quat::euler({angle(rng), angle(rng), angle(rng)}));
  for (int i = 0; i < 2000; ++i) turns.push_back(Quat::euler({0, angle(rng), 0}));
  for (const Quat& q : turns) {
    const float yaw = q.yawDegrees(), full = q.toEuler().y;
    EXPECT_EQ(std::bit_cast<uint32_t>(yaw), std::bit_cast<uint32_t>(full)) << q.x << " " << q.y << " " << q.z << " " << q.w;
  }
}

TEST(RotationBits, RecentResultsAreKeptByTheExactBitsOfTheirInputs) {
  RecentQuats<FloatBits<1>> kept;
  int made = 0;
  auto turn = [&](float degrees) {
    return kept.get(bitsOf(degrees), [&] {
      ++made;
      return Quat::angleAxis(degrees, {0, 0, 1});
    });
  };
  EXPECT_EQ(bits(turn(30)), bits(Quat::angleAxis(30, {0, 0, 1})));
  EXPECT_EQ(bits(turn(-45)), bits(Quat::angleAxis(-45, {0, 0, 1})));
  EXPECT_EQ(bits(turn(30)), bits(Quat::angleAxis(30, {0, 0, 1})));
  EXPECT_EQ(made, 2);  // the two last asked are kept
  // +0 and -0 compare equal as numbers but turn to different bits: each is made.
  EXPECT_EQ(bits(turn(0.0f)), bits(Quat::angleAxis(0.0f, {0, 0, 1})));
  EXPECT_EQ(bits(turn(-0.0f)), bits(Quat::angleAxis(-0.0f, {0, 0, 1})));
  EXPECT_EQ(made, 4);
  // The older of the two goes first: 0 was asked before -0, so 12 replaces it.
  turn(12);
  EXPECT_EQ(made, 5);
  turn(-0.0f);
  EXPECT_EQ(made, 5);
  turn(0.0f);
  EXPECT_EQ(made, 6);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  turn(nan);
  turn(nan);
  EXPECT_EQ(made, 7);  // a number that equals nothing is still the same bits
}

}  // namespace
