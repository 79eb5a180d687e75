// The fortune wheel: sector angles and the draw, the turn and its payout, the cool-down text,
// and stored last-turn times changed outside the game.
#include <cmath>

#include "RewardsFixture.h"
#include "platform/sdk/CalendarTime.h"
#include "rewards/FortuneWheelManager.h"
#include "scenes/RewardPanels.h"
#include "scenes/UiKit.h"
#include "state/PrefKeys.h"

namespace {

class FortuneWheelTest : public RewardsFixture {
 protected:
  // Builds the whole panel with the lifecycle held, so the manager's start-up sees its texts,
  // buttons and sectors already in place.
  FortuneWheelManager& build() {
    engine.holdLifecycle();
    eng::Object& panel = rewardsui::buildFortuneWheelPanel(kit::screenCanvas("Canvas", 0));
    engine.releaseLifecycle();
    return *panel.get<FortuneWheelManager>();
  }
  // The placeholder makes a missing text object show up in a failed comparison instead of passing
  // for an empty text.
  static std::string text(const eng::Ref<eng::Text>& t) { return t ? t->text : "<none>"; }
  // Runs frames until the wheel stops (at most `seconds`).
  void spinOut(FortuneWheelManager& w, double seconds = 5) {
    // The limit keeps a wheel that never stops from hanging the test. Five seconds are 300 frames,
    // more than the four seconds a spin takes. The loop can also end at the limit, so a caller
    // that depends on the stop checks _isStarted.
    for (int i = 0; i < static_cast<int>(seconds * 60) && w._isStarted; ++i) frames(1);
  }
};

}  // namespace

TEST(FortuneWheelMath, EightSectorsOfEqualWeight) {
  // Each entry is the end of a sector, in steps of 360 / 8 = 45 degrees.
  EXPECT_EQ(FortuneWheelManager::sectorAngles(8), (std::vector<int>{45, 90, 135, 180, 225, 270, 315, 360}));
  const std::vector<int> weights(8, 100);
  struct Case {
    int r, sector;
  };
  // The draw is compared with the running sum of the weights, upper bound included: 100 still
  // falls in sector 0, 101 is the first in sector 1, and 701 passes the sum of seven weights, 700,
  // into sector 7.
  for (Case c : {Case{1, 0}, {100, 0}, {101, 1}, {700, 6}, {701, 7}, {799, 7}}) EXPECT_EQ(FortuneWheelManager::pickSector(weights, c.r), c.sector) << c.r;
  EXPECT_EQ(FortuneWheelManager::pickSector(weights, 5000), 0);  // none qualifies: the first
}

TEST(FortuneWheelMath, SevenSectorsStopShortOfAFullTurn) {
  // 360 / 7 is 51.43, cut to 51 before it is multiplied, so the last sector ends at 7 * 51 = 357.
  EXPECT_EQ(FortuneWheelManager::sectorAngles(7), (std::vector<int>{51, 102, 153, 204, 255, 306, 357}));
}

// The argument is seconds into a four-second spin and the result is the share of the turn covered,
// from 0 to 1.
TEST(FortuneWheelMath, TheSpinEasesInAndOut) {
  EXPECT_FLOAT_EQ(FortuneWheelManager::spinEase(0), 0);
  EXPECT_FLOAT_EQ(FortuneWheelManager::spinEase(2), 0.5f);
  EXPECT_FLOAT_EQ(FortuneWheelManager::spinEase(4), 1);
  EXPECT_LT(FortuneWheelManager::spinEase(0.5f), 0.05f);  // slow start
  EXPECT_GT(FortuneWheelManager::spinEase(3.5f), 0.95f);  // slow end
}

TEST_F(FortuneWheelTest, CreationLabelsTheSectorsAndOffersAFreeTurn) {
  FortuneWheelManager& w = build();
  EXPECT_EQ(FortuneWheelManager::instance.get(), &w);
  EXPECT_EQ(text(w.CurrentCoinsText), "Coins");
  ASSERT_EQ(w.Sectors.size(), 8u);
  for (const auto& s : w.Sectors) EXPECT_EQ(s->ValueTextObject->get<eng::Text>()->text, std::to_string(s->RewardValue));
  EXPECT_TRUE(w._isFreeTurnAvailable);
  EXPECT_EQ(eng::prefs().getInt(keys::DailyOn), 1);
  // The store starts empty, so creation itself must have written a last-turn time that parses.
  EXPECT_TRUE(sdk::parseTicks(eng::prefs().getString(keys::LastFreeTurnTimeTicks)));
}

TEST_F(FortuneWheelTest, AFreeTurnLandsOnTheDrawnSectorAndPaysIt) {
  FortuneWheelManager& w = build();
  frames(1);
  w.TurnWheelButtonClick();
  ASSERT_TRUE(w._isStarted);
  EXPECT_FALSE(w.adBtn->activeSelf());
  // The click has already drawn the sector and the angle; the spin only plays them out. Both are
  // read now to compare with the state after the stop.
  const int won = w._finalSector->RewardValue;
  const float target = w._finalAngle;
  frames(120);  // 2 s: half way by the ease
  // The target holds several possible full turns while the circle's angle is compared within one,
  // hence the remainder by 360.
  EXPECT_NEAR(w.Circle->localEuler().z, std::fmod(target * 0.5f, 360.0f), 0.5f);
  spinOut(w);
  EXPECT_FALSE(w._isStarted);
  // The stopping angle, reduced below 360, becomes the start of the next spin.
  EXPECT_FLOAT_EQ(w._startAngle, std::fmod(target, 360.0f));
  EXPECT_EQ(w.addedCoins, won);
  // The store held no coins and the turn was free, so the balance equals the prize alone.
  EXPECT_EQ(eng::prefs().getInt(keys::Coins), won);
  EXPECT_EQ(text(w.amountText), "You Got " + std::to_string(won) + " Coins Watch ad to Double your Reward!");
  EXPECT_TRUE(w.adPanel->activeSelf());
  EXPECT_EQ(text(w.DeltaCoinsText), "+" + std::to_string(won));
  EXPECT_TRUE(logged("Here"));
  // Doubling pays the same prize a second time on top of the first, which gives 2 * won.
  w.Doubled();
  EXPECT_EQ(eng::prefs().getInt(keys::Coins), 2 * won);
  EXPECT_TRUE(w.claimPanel->activeSelf());
}

TEST_F(FortuneWheelTest, TheCoolDownCountsDownToReady) {
  FortuneWheelManager& w = build();
  w.TurnWheelButtonClick();
  frames(1);
  EXPECT_EQ(text(w.NextFreeTurnTimerText), "00:00:09");
  EXPECT_FALSE(w._isFreeTurnAvailable);
  // Eight steps take the text from 9 down to 1. The ninth second goes straight to "Ready!", so no
  // zero is shown.
  for (int left = 8; left >= 1; --left) {
    advanceClock(1);
    frames(1);
    EXPECT_EQ(text(w.NextFreeTurnTimerText), "00:00:0" + std::to_string(left));
  }
  advanceClock(1);
  frames(1);
  EXPECT_EQ(text(w.NextFreeTurnTimerText), "Ready!");
  EXPECT_TRUE(w._isFreeTurnAvailable);
  frames(1);  // the buttons follow on the next frame
  EXPECT_TRUE(w.FreeTurnButton->interactable());
  EXPECT_TRUE(w.FreeTurnButton->object().activeSelf());
}

TEST_F(FortuneWheelTest, PaidTurnsCostFiveHundredAndNeedTheCoins) {
  FortuneWheelManager& w = build();
  w._isFreeTurnAvailable = false;
  // Starts the cool-down, so that no free turn is offered on the next frame in place of the paid
  // one.
  w.SetNextFreeTime();
  // One coin short of the price: the click must neither start the wheel nor take anything.
  eng::prefs().setInt(keys::Coins, 499);
  w.TurnWheelButtonClick();
  EXPECT_FALSE(w._isStarted);
  EXPECT_EQ(eng::prefs().getInt(keys::Coins), 499);

  eng::prefs().setInt(keys::Coins, 1000);
  w.SpinWheel();  // the video's turn is free
  EXPECT_EQ(text(w.DeltaCoinsText), "-0");
  spinOut(w);
  const int afterVideoTurn = eng::prefs().getInt(keys::Coins);
  EXPECT_EQ(afterVideoTurn, 1000 + w.addedCoins);
  w.TurnWheelButtonClick();  // the click sets the price back to 500
  EXPECT_EQ(w.TurnCost, 500);
  // The price is taken at the click, before the wheel stops and pays its prize.
  EXPECT_EQ(eng::prefs().getInt(keys::Coins), afterVideoTurn - 500);
  EXPECT_EQ(text(w.DeltaCoinsText), "-500");
  frames(1);
  EXPECT_FALSE(w.PaidTurnButton->interactable());  // while it spins
}

TEST_F(FortuneWheelTest, AStoredLastTurnThatIsNotAPastTimeIsTreatedAsAbsent) {
  const std::string farFuture = std::to_string(sdk::kMaxTicks);
  // The first two texts do not parse as ticks. The third does, but lies in the future, so it must
  // be refused by comparison with the clock.
  for (const std::string bad : {"abc", "-1", farFuture.c_str()}) {
    eng::prefs().setString(keys::LastFreeTurnTimeTicks, bad);
    // Clears the lines of the previous pass, so the count of 1 belongs to this value alone.
    log.sink->clear();
    FortuneWheelManager& w = build();
    EXPECT_EQ(loggedCount("LastFreeTurnTimeTicks \"" + bad + "\" is not a past time: treated as absent"), 1) << bad;
    const auto stored = sdk::parseTicks(eng::prefs().getString(keys::LastFreeTurnTimeTicks));
    ASSERT_TRUE(stored) << bad;  // written again as the current time
    EXPECT_LE(*stored, sdk::localTicks(eng::WallClock::now()));
    // The cool-down runs from now, not from the bad value.
    w._isFreeTurnAvailable = false;
    w.SetNextFreeTime();
    frames(1);
    EXPECT_EQ(text(w.NextFreeTurnTimerText), "00:00:09") << bad;
  }
}
