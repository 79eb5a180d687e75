// Adding to a stored int stops at the ends of the int range instead of wrapping.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/engine/MemoryPreferenceStore.h"
#include "platform/engine/PreferenceStore.h"

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
// -100 + -kHuge lies below even the int64_t range, so a plain 64-bit sum would overflow before it
// could be clamped.
constexpr int64_t kHuge = std::numeric_limits<int64_t>::max();

struct AddCase {
  int32_t value;
  int64_t delta;
  int32_t want;
};

TEST(SaturatingAdd, StopsAtTheRangeEnds) {
  // Both clamped and exact sums appear: 2147483547 + 200 passes kMax by 100 and is cut back, while
  // 2147483646 + 1 lands exactly on kMax.
  const AddCase cases[] = {
      {120, 500, 620},         {2147483547, 200, kMax}, {kMax, 1, kMax},
      {kMin, -1, kMin},        {-100, -kHuge, kMin},    {kMax, -kHuge, kMin},
      {kMin, kHuge, kMax},     {5, -5, 0},              {2147483646, 1, kMax},
  };
  for (const AddCase& c : cases) {
    EXPECT_EQ(eng::saturatingAdd(c.value, c.delta), c.want) << c.value << " + " << c.delta;
  }
}

TEST(SaturatingAdd, AddToIntWritesTheClampedSumAndUsesTheFallback) {
  eng::MemoryPreferenceStore store;
  store.setInt("Coins", 2147483547);
  EXPECT_EQ(eng::addToInt(store, "Coins", 200), kMax);
  EXPECT_EQ(store.getInt("Coins"), kMax);
  // The key is absent, so the sum starts from the fallback: 7 + 3 = 10, and 10 is stored.
  EXPECT_EQ(eng::addToInt(store, "Missing", 3, 7), 10);
  EXPECT_EQ(store.getInt("Missing"), 10);
}

}  // namespace
