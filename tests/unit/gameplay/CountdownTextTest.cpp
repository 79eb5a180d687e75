// How the timed labels write a span of seconds.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/CountdownText.h"

namespace {
// Runs two tables of spans against the two label formats. One is minutes and seconds within the
// hour, taken from a double; the other is whole seconds with a unit, taken from a float.
struct Span {
  double seconds;
  const char* written;
};
struct Whole {
  float seconds;
  const char* written;
};
}  // namespace

class MinutesSeconds : public ::testing::TestWithParam<Span> {};

TEST_P(MinutesSeconds, WritesMinutesAndSeconds) {
  EXPECT_EQ(gameplay::minutesSeconds(GetParam().seconds), GetParam().written) << GetParam().seconds;
}

// Fractions are dropped unless they lie within a hair of the next second: 89.98 stays 01:29 but
// 89.9996 becomes 01:30. The sign is ignored, and whole hours fall away: 3725 leaves 125 seconds,
// or 02:05, and 1e12 leaves 2800, or 46:40. Values that are not finite read 00:00.
INSTANTIATE_TEST_SUITE_P(Spans, MinutesSeconds,
                         ::testing::Values(Span{90, "01:30"}, Span{89.98, "01:29"}, Span{89.9996, "01:30"},
                                           Span{60, "01:00"}, Span{61.5, "01:01"}, Span{0, "00:00"},
                                           Span{-0.01, "00:00"}, Span{-61, "01:01"}, Span{3599.4, "59:59"},
                                           Span{3600, "00:00"}, Span{3725, "02:05"},
                                           // Spans past any clock (a countdown table's 2^63 - 1)
                                           // still read their time within the hour.
                                           Span{9223372036854775807.0, "30:08"}, Span{-1e300, "36:00"},
                                           Span{1e12 + 0.4, "46:40"}, Span{3599.9996, "00:00"},
                                           Span{std::nan(""), "00:00"}, Span{HUGE_VAL, "00:00"}));

class WholeSeconds : public ::testing::TestWithParam<Whole> {};

TEST_P(WholeSeconds, DropsTheFraction) {
  EXPECT_EQ(gameplay::wholeSeconds(GetParam().seconds), GetParam().written) << GetParam().seconds;
}

// Cut, never rounded up: 29.999 still reads 29 s. Minutes are not split off, so 125.5 reads 125 s.
INSTANTIATE_TEST_SUITE_P(Seconds, WholeSeconds,
                         ::testing::Values(Whole{0, "0 s"}, Whole{0.99f, "0 s"}, Whole{29.999f, "29 s"},
                                           Whole{30, "30 s"}, Whole{125.5f, "125 s"}));
