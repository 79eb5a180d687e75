// Local tick counts, round-trip texts and local days, checked against dates worked out by hand.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "platform/sdk/CalendarTime.h"

namespace {

// Runs the test in a fixed time zone, so the local dates below are known.
class CalendarTimeTest : public ::testing::Test {
 protected:
  // Copies the old TZ value into a string before setenv runs, because the pointer from getenv may
  // stop being valid once the environment changes. hadTz_ keeps an unset variable apart from one
  // set to an empty text, so the destructor can restore either state.
  CalendarTimeTest() {
    const char* tz = std::getenv("TZ");
    saved_ = tz ? tz : "";
    hadTz_ = tz != nullptr;
    setenv("TZ", "Europe/Berlin", 1);
    // The C library need not notice a changed TZ until tzset reads it again.
    tzset();
  }
  // Puts the zone back, so tests that run later in the same process do not inherit Berlin time.
  ~CalendarTimeTest() override {
    if (hadTz_) setenv("TZ", saved_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  std::string saved_;
  bool hadTz_ = false;
};

sdk::TimePoint utc(int64_t unixSeconds) { return sdk::TimePoint(std::chrono::seconds(unixSeconds)); }

// 2026-12-25 08:30:00 UTC, 09:30 in Berlin (winter, +01:00).
constexpr int64_t kChristmasMorning = 1798187400;

}  // namespace

TEST_F(CalendarTimeTest, TicksCountLocalTimeFromYearOne) {
  // 1970-01-01 00:00 UTC is 01:00 local: 621355968000000000 ticks plus one hour.
  EXPECT_EQ(sdk::localTicks(utc(0)), 621355968000000000LL + 3600LL * sdk::kTicksPerSecond);
  const int64_t a = sdk::localTicks(utc(kChristmasMorning));
  const int64_t b = sdk::localTicks(utc(kChristmasMorning) + std::chrono::milliseconds(1500));
  // 1.5 s makes 15,000,000 ticks, so one tick is 100 ns.
  EXPECT_EQ(b - a, 15'000'000);
}

TEST_F(CalendarTimeTest, StoredTicksParseOnlyAsPlainCounts) {
  EXPECT_EQ(sdk::parseTicks("638000000000000000"), 638000000000000000LL);
  EXPECT_EQ(sdk::parseTicks("0"), 0);
  EXPECT_EQ(sdk::parseTicks(std::to_string(sdk::kMaxTicks)), sdk::kMaxTicks);
  // The nineteen-digit entry still fits in 64 bits, so only a range check refuses it. The
  // twenty-digit one overflows int64_t itself.
  for (const char* bad : {"abc", "-1", "", " 5", "5 ", "12x", "3155378976000000000", "99999999999999999999", "+5"})
    EXPECT_FALSE(sdk::parseTicks(bad)) << bad;
}

TEST_F(CalendarTimeTest, RoundTripTextHasSevenDigitsAndTheOffset) {
  // 123456 µs plus 700 ns is 123,456,700 ns, or 1,234,567 ticks. That fills the seven digits
  // exactly, so parsing the text gives back an equal time.
  const auto t = utc(kChristmasMorning) + std::chrono::microseconds(123456) + std::chrono::nanoseconds(700);
  EXPECT_EQ(sdk::roundTripText(t), "2026-12-25T09:30:00.1234567+01:00");
  EXPECT_EQ(sdk::parseRoundTrip(sdk::roundTripText(t)), t);
  EXPECT_EQ(sdk::parseRoundTrip("2026-12-25T08:30:00.0000000Z"), utc(kChristmasMorning));
  // 03:30 at five hours behind UTC is 08:30 UTC, so the offset is subtracted from the local time.
  EXPECT_EQ(sdk::parseRoundTrip("2026-12-25T03:30:00.0000000-05:00"), utc(kChristmasMorning));
}

TEST_F(CalendarTimeTest, TextsThatAreNotRoundTripDatesAreRefused) {
  for (const char* bad : {"", "yesterday", "2026-12-25", "2026-12-25T09:30:00+01:00", "2026-12-25T09:30:00.123+01:00",
                          "2026-13-01T00:00:00.0000000Z", "2026-02-29T00:00:00.0000000Z",
                          "2026-12-25T24:00:00.0000000Z", "2026-12-25T09:30:00.0000000+1:00",
                          "2026-12-25T09:30:00.0000000Zjunk"})
    EXPECT_FALSE(sdk::parseRoundTrip(bad)) << bad;
  // 2028 is a leap year, so the date refused above for 2026 is valid here.
  EXPECT_TRUE(sdk::parseRoundTrip("2028-02-29T00:00:00.0000000Z"));
}

TEST_F(CalendarTimeTest, TheDayChangesAtLocalMidnight) {
  // 22:59:59 UTC on 25 December is 23:59:59 in Berlin; a second later it is the 26th there.
  const auto beforeMidnight = utc(kChristmasMorning + 14 * 3600 + 29 * 60 + 59);
  EXPECT_EQ(sdk::localDay(beforeMidnight + std::chrono::seconds(1)), sdk::localDay(beforeMidnight) + 1);
  EXPECT_EQ(sdk::localDay(utc(kChristmasMorning)), sdk::localDay(beforeMidnight));
  EXPECT_EQ(sdk::nextLocalMidnight(utc(kChristmasMorning)), beforeMidnight + std::chrono::seconds(1));
}
