// The daily component's bookkeeping: which day is due, the refused second claim, the rollover
// at local midnight, the skipped first start-up, and stored values changed outside the game.
#include <chrono>

#include "RewardsFixture.h"
#include "platform/sdk/CalendarTime.h"
#include "platform/sdk/DailyRewards.h"

namespace {

// Days count from 1 while the vector counts from 0: day 1 pays kWeek[0], which is 50, and day 7
// pays kWeek[6], which is 500.
const std::vector<sdk::Reward> kWeek = {{"Gold", 50, ""},  {"Gold", 100, ""}, {"Gold", 150, ""}, {"Gold", 200, ""},
                                        {"Gold", 250, ""}, {"Gold", 300, ""}, {"Gold", 500, ""}};

class DailyRewardsTest : public RewardsFixture {
 protected:
  // Holds the lifecycle while the component is added, so its start-up runs only at the release,
  // when the prizes are already in place.
  sdk::DailyRewards& create() {
    engine.holdLifecycle();
    auto& d = eng::Object::create("Daily").add<sdk::DailyRewards>();
    d.rewards = kWeek;
    engine.releaseLifecycle();
    return d;
  }
  // Seconds from now to just past the next local midnight.
  double toMidnight() const {
    const auto now = eng::WallClock::now();
    return std::chrono::duration<double>(sdk::nextLocalMidnight(now) - now).count() + 1;
  }
  std::vector<int> claimed;
  // Members are initialised in the order they are declared, so claimed already exists when this
  // handler is registered.
  int handle = sdk::DailyRewards::onClaimPrize.add([this](int day) { claimed.push_back(day); });
  // The event is static and outlives the fixture. A handler left in it would write into a
  // destroyed vector when a later test claims a prize.
  ~DailyRewardsTest() override { sdk::DailyRewards::onClaimPrize.remove(handle); }
};

}  // namespace

// The first creation finds no FirstTimeReward, sets it to 1 and goes no further. The second finds
// the flag and initialises. Other tests that use a single create() therefore start from an
// uninitialised component unless they set the flag first.
TEST_F(DailyRewardsTest, TheFirstCreationSkipsTheStartUpAndTheSecondRunsIt) {
  sdk::DailyRewards& first = create();
  EXPECT_EQ(eng::prefs().getInt("FirstTimeReward"), 1);
  EXPECT_FALSE(first.isInitialized);
  EXPECT_EQ(first.availableReward, 0);
  sdk::DailyRewards& second = create();
  EXPECT_TRUE(second.isInitialized);
  EXPECT_EQ(second.availableReward, 1);
  EXPECT_EQ(sdk::DailyRewards::instance.get(), &second);
}

TEST_F(DailyRewardsTest, AClaimPaysTheDueDayOnceADay) {
  sdk::DailyRewards& d = create();
  ASSERT_TRUE(d.ClaimPrize());  // the claim works out the due day itself
  EXPECT_EQ(claimed, std::vector<int>{1});
  EXPECT_EQ(d.reward, 50);
  EXPECT_EQ(eng::prefs().getInt("LastReward"), 1);
  EXPECT_TRUE(sdk::parseRoundTrip(eng::prefs().getString("LastRewardTime")));

  EXPECT_FALSE(d.ClaimPrize());
  EXPECT_TRUE(logged("Error! The player is trying to claim the same reward twice."));
  EXPECT_EQ(claimed.size(), 1u);
  EXPECT_EQ(eng::prefs().getInt("LastReward"), 1);

  advanceClock(toMidnight() - 2);  // a second before midnight: still the same day
  d.CheckRewards();
  EXPECT_EQ(d.availableReward, 0);
  EXPECT_GT(d.secondsToNextReward(), 0);
  // The clock stood one second before midnight, so two more seconds put it one second into the
  // next day.
  advanceClock(2);
  d.CheckRewards();
  EXPECT_EQ(d.availableReward, 2);
  EXPECT_EQ(d.secondsToNextReward(), 0);
}

TEST_F(DailyRewardsTest, TheSequenceGoesOnAfterMissedDaysAndStartsAgainAfterItsLastDay) {
  sdk::DailyRewards& d = create();
  // Day 3 was the last one paid. Five days later day 4 is due, not day 8 and not day 1: missed
  // days neither count nor reset the sequence.
  eng::prefs().setInt("LastReward", 3);
  eng::prefs().setString("LastRewardTime", sdk::roundTripText(eng::WallClock::now()));
  advanceClock(5 * 86400.0);
  ASSERT_TRUE(d.ClaimPrize());
  EXPECT_EQ(claimed.back(), 4);
  eng::prefs().setInt("LastReward", 7);
  // The claim of day 4 has just stored today's time, so the clock must move a day on before
  // another claim can succeed. With day 7 stored as the last, the sequence wraps to 1.
  advanceClock(86400.0);
  ASSERT_TRUE(d.ClaimPrize());
  EXPECT_EQ(claimed.back(), 1);
}

TEST_F(DailyRewardsTest, AClockMovedBackwardsNeverPaysTwice) {
  sdk::DailyRewards& d = create();
  ASSERT_TRUE(d.ClaimPrize());
  advanceClock(-3 * 86400.0);
  EXPECT_FALSE(d.ClaimPrize());
  // Three days undo the step back, and toMidnight(), measured on the moved-back clock, carries the
  // time past the end of the day of the claim.
  advanceClock(3 * 86400.0 + toMidnight());  // past the claim's own day again
  EXPECT_TRUE(d.ClaimPrize());
  EXPECT_EQ(claimed, (std::vector<int>{1, 2}));
}

TEST_F(DailyRewardsTest, AdvancingADayMakesTomorrowsPrizeDue) {
  sdk::DailyRewards& d = create();
  ASSERT_TRUE(d.ClaimPrize());
  d.AdvanceDay();
  EXPECT_EQ(d.availableReward, 2);
  ASSERT_TRUE(d.ClaimPrize());
  // AdvanceDay brings forward one prize only; once that is claimed the daily limit holds again.
  EXPECT_FALSE(d.ClaimPrize());
}

TEST_F(DailyRewardsTest, AStoredTimeThatIsNotADateIsTreatedAsAbsentWithOneLine) {
  // With the flag already set, create() runs the full start-up, which is where the bad time is
  // first read.
  eng::prefs().setInt("FirstTimeReward", 1);
  eng::prefs().setInt("LastReward", 2);
  eng::prefs().setString("LastRewardTime", "last tuesday");
  sdk::DailyRewards& d = create();
  EXPECT_EQ(d.availableReward, 3);
  d.CheckRewards();
  // The bad value is removed when it is reported, so the second CheckRewards finds no key and logs
  // nothing more.
  EXPECT_EQ(loggedCount("LastRewardTime \"last tuesday\" is not a date-time: treated as absent"), 1);
  EXPECT_FALSE(eng::prefs().hasKey("LastRewardTime"));
}

TEST_F(DailyRewardsTest, PrizesAreLookedUpByDay) {
  sdk::DailyRewards& d = create();
  ASSERT_NE(d.GetReward(3), nullptr);
  EXPECT_EQ(d.GetReward(3)->reward, 150);
  EXPECT_EQ(d.GetReward(0), nullptr);
  EXPECT_EQ(d.GetReward(8), nullptr);
}
