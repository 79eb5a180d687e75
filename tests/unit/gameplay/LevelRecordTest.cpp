// How a run's result reads: the time as minutes, seconds and hundredths, and the smoothness
// of a stop from the speed the bus came in at.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/LevelRecord.h"
#include "state/BestResults.h"

TEST(LevelRecord, TimesReadAsMinutesSecondsAndHundredths) {
  const struct {
    int hundredths;
    const char* text;
  } cases[] = {{0, "0:00.00"}, {202, "0:02.02"}, {6000, "1:00.00"}, {12345, "2:03.45"}, {359999, "59:59.99"}};
  for (const auto& c : cases) EXPECT_EQ(best::raceTime(c.hundredths), c.text);
}

TEST(LevelRecord, AStopIsSmoothAtWalkingPaceAndRoughAtThirtySixKmH) {
  const struct {
    float speed;
    int percent;
  } cases[] = {{0, 100}, {1.5f, 100}, {-1, 100}, {5.75f, 50}, {10, 0}, {25, 0}, {NAN, 0}};
  for (const auto& c : cases) EXPECT_EQ(gameplay::smoothness(c.speed), c.percent) << "at " << c.speed << " m/s";
}
