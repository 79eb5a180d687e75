// The timed component: a prize by index once its time has passed, and a bad stored time.
#include "RewardsFixture.h"
#include "platform/sdk/CalendarTime.h"
#include "platform/sdk/TimedRewards.h"

namespace {

class TimedRewardsTest : public RewardsFixture {
 protected:
  // The prizes and the waiting time are set before the release, so start-up sees a complete
  // component.
  TimedRewardsTest() {
    engine.holdLifecycle();
    timed = &eng::Object::create("Timed").add<sdk::TimedRewards>();
    timed->rewards = {{"Gold", 25, ""}, {"Gold", 50, ""}};
    timed->maxSeconds = 3600;
    engine.releaseLifecycle();
  }
  // The event is static; without the removal it would keep a handler pointing at a destroyed
  // fixture.
  ~TimedRewardsTest() override { sdk::TimedRewards::onClaimPrize.remove(handle); }
  sdk::TimedRewards* timed = nullptr;
  std::vector<int> claimed;
  int handle = sdk::TimedRewards::onClaimPrize.add([this](int i) { claimed.push_back(i); });
};

}  // namespace

TEST_F(TimedRewardsTest, APrizeComesBackAfterItsTime) {
  ASSERT_TRUE(timed->isReady());
  ASSERT_TRUE(timed->ClaimReward(1));
  EXPECT_EQ(claimed, std::vector<int>{1});
  EXPECT_EQ(timed->reward, 50);
  EXPECT_TRUE(sdk::parseRoundTrip(eng::prefs().getString("TimedRewardsTime")));
  // All prizes share one timer: claiming prize 1 also blocks prize 0.
  EXPECT_FALSE(timed->ClaimReward(0));
  advanceClock(3590);
  EXPECT_FALSE(timed->isReady());
  // 3600 - 3590 leaves 10 s, with a second of tolerance.
  EXPECT_NEAR(timed->secondsToNextReward(), 10, 1);
  // 3590 + 11 is 3601 s, one second past the wait.
  advanceClock(11);
  EXPECT_TRUE(timed->ClaimReward(0));
  EXPECT_EQ(claimed, (std::vector<int>{1, 0}));
  advanceClock(-7200);  // a clock moved back waits longer, never less
  EXPECT_FALSE(timed->ClaimReward(0));
}

TEST_F(TimedRewardsTest, BadInputIsReported) {
  // Indices start at 0, so with two prizes 2 is the first one out of range.
  EXPECT_FALSE(timed->ClaimReward(2));
  EXPECT_TRUE(logged("TimedRewards has no prize 2"));
  eng::prefs().setString("TimedRewardsTime", "soon");
  // An unreadable time counts as no earlier claim, so the prize is ready at once.
  EXPECT_TRUE(timed->isReady());
  EXPECT_TRUE(logged("TimedRewardsTime \"soon\" is not a date-time: treated as absent"));
}
