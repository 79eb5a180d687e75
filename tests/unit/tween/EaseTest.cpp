// Easing curves: exact ends and known points along the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/tween/Ease.h"

using namespace eng;

namespace {

// Compares each curve with values worked out by hand at a half and a quarter of the way. The ends
// and anything outside 0 to 1 are compared exactly, because tweens must land on their target
// without rounding error; the inner points allow 1e-5. Each row also carries a name, which becomes
// part of the test's name.
struct EaseCase {
  Ease ease;
  const char* name;
  float atHalf;     // closed form of the curve at t = 0.5
  float atQuarter;  // and at t = 0.25
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

}  // namespace

TEST_P(EaseTest, EndsExactlyAndPassesKnownPoints) {
  const EaseCase& c = GetParam();
  EXPECT_EQ(applyEase(c.ease, 0.0f), 0.0f);
  EXPECT_EQ(applyEase(c.ease, 1.0f), 1.0f);
  EXPECT_EQ(applyEase(c.ease, -0.5f), 0.0f) << "before the start it stays at the start";
  EXPECT_EQ(applyEase(c.ease, 1.5f), 1.0f) << "past the end it stays at the end";
  EXPECT_NEAR(applyEase(c.ease, 0.5f), c.atHalf, 1e-5f);
  EXPECT_NEAR(applyEase(c.ease, 0.25f), c.atQuarter, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, EaseTest,
    ::testing::Values(EaseCase{Ease::Linear, "Linear", 0.5f, 0.25f},
                      EaseCase{Ease::InQuad, "InQuad", 0.25f, 0.0625f},
                      EaseCase{Ease::OutQuad, "OutQuad", 0.75f, 0.4375f},
                      EaseCase{Ease::InOutQuad, "InOutQuad", 0.5f, 0.125f},
                      EaseCase{Ease::InCubic, "InCubic", 0.125f, 0.015625f},
                      EaseCase{Ease::OutCubic, "OutCubic", 0.875f, 0.578125f},
                      EaseCase{Ease::InOutCubic, "InOutCubic", 0.5f, 0.0625f},
                      // 1 + 2.70158 (t-1)^3 + 1.70158 (t-1)^2
                      EaseCase{Ease::OutBack, "OutBack", 1.0876975f, 0.8174097f},
                      EaseCase{Ease::OutBounce, "OutBounce", 0.765625f, 0.47265625f}),
    [](const ::testing::TestParamInfo<EaseCase>& i) { return std::string(i.param.name); });

// A curve that never passed 1 would still have correct ends, so the highest of 101 samples is
// checked. By the formula above the peak is about 1.1 near t = 0.58, well clear of the 1.05 limit.
TEST(EaseTest, OutBackOvershootsBeforeSettling) {
  float peak = 0;
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, applyEase(Ease::OutBack, i / 100.0f));
  EXPECT_GT(peak, 1.05f);
}
