// The option-code grants of rewarded videos applied directly: coin packs with their counters
// and messages, the unlock counters, the level unlocks and the bus, and the hide sequence.
#include "RewardsFixture.h"
#include "platform/engine/ui/Text.h"
#include "rewards/RewardedVideoAds.h"
#include "state/PrefKeys.h"

namespace {

class RewardedVideoAdsTest : public RewardsFixture {
 protected:
  // Leaves the lifecycle held when it returns. Each test can then fill the store first and call
  // start() to let the component read it.
  RewardedVideoAdsTest() {
    engine.holdLifecycle();
    eng::Object& o = eng::Object::create("RewardedVideoAds");
    grants = &o.add<RewardedVideoAds>();
    panel = &eng::Object::create("CoinsRewardPanel");
    // The panel begins hidden, so finding it active later shows that a grant opened it.
    panel->setActive(false);
    again = &eng::Object::create("watchAgainButton");
    message = &eng::Object::create("CoinsReward").add<eng::Text>();
    gold6Text = &eng::Object::create("Gold6Text").add<eng::Text>();
    fullGameText = &eng::Object::create("UnlockFullGameText").add<eng::Text>();
    grants->CoinsRewardPanel = panel;
    grants->watchAgainButton = again;
    grants->CoinsReward = message;
    grants->Gold6Text = gold6Text;
    grants->UnlockFullGameText = fullGameText;
  }
  // Must be called before any pay(): it ends the hold from the constructor and runs one frame for
  // the start-up to take effect.
  void start() {
    engine.releaseLifecycle();
    frames(1);
  }
  // Sets the code and calls the grant directly, with no ad network or video involved.
  void pay(int option) {
    grants->option = option;
    grants->GiveFinishReward();
  }
  RewardedVideoAds* grants = nullptr;
  eng::Object* panel = nullptr;
  eng::Object* again = nullptr;
  eng::Text* message = nullptr;
  eng::Text* gold6Text = nullptr;
  eng::Text* fullGameText = nullptr;
};

}  // namespace

TEST_F(RewardedVideoAdsTest, SurvivesSceneChangesAndShowsTheStoredCounters) {
  // The counters are copied into the texts at start-up, so they have to be stored before start().
  eng::prefs().setInt("Gold6", 4);
  eng::prefs().setInt("unlockFullGame", 3);
  start();
  EXPECT_EQ(RewardedVideoAds::instance.get(), grants);
  EXPECT_TRUE(grants->object().survivesSceneChanges());
  EXPECT_EQ(gold6Text->text, "4");
  EXPECT_EQ(fullGameText->text, "3");
  EXPECT_EQ(grants->option, 0);
}

TEST_F(RewardedVideoAdsTest, TheOneVideoPackPaysAtOnceAndHidesThePanelInRealTime) {
  start();
  pay(1);
  EXPECT_EQ(eng::prefs().getInt("Gold1"), 0);
  EXPECT_EQ(eng::prefs().getInt(keys::Coins), 200);
  EXPECT_EQ(message->text, "CONGRATULATIONS 200 COINS HAS BEEN REWARDED");
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(again->activeSelf());
  engine.setTimeScale(0);  // paused: the hide sequence runs on real time
  // The two checks bracket the hiding: still visible after 145 frames, gone after 151, which puts
  // it near 2.5 s.
  frames(145, 1.0 / 60);   // 2.42 s
  EXPECT_TRUE(panel->activeSelf());
  frames(6, 1.0 / 60);  // 2.52 s
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(grants->option, 1);  // the code stays
}

TEST_F(RewardedVideoAdsTest, TheSixVideoPackCountsDownThenPays) {
  start();
  // The first video leaves 5 to go and a counter of 6 - 5 = 1; the fifth leaves 1 to go and a
  // counter of 5. No coins key may appear until the sixth.
  for (int left = 5; left >= 1; --left) {
    pay(6);
    EXPECT_EQ(message->text, "WATCH " + std::to_string(left) + " MORE VIDEOS TO CLAIM YOUR REWARD ");
    EXPECT_EQ(gold6Text->text, std::to_string(6 - left));
    EXPECT_FALSE(eng::prefs().hasKey(keys::Coins));
  }
  pay(6);
  EXPECT_EQ(eng::prefs().getInt(keys::Coins), 1300);
  // The counter returns to 0 with the payment, so the next pack again needs six videos.
  EXPECT_EQ(eng::prefs().getInt("Gold6"), 0);
  EXPECT_EQ(gold6Text->text, "0");
  EXPECT_EQ(message->text, "CONGRATULATIONS 1300 COINS HAS BEEN REWARDED");
  // 160 frames are about 2.67 s, just past the hiding time.
  frames(160);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(RewardedVideoAdsTest, ACounterPushedPastItsTargetKeepsRising) {
  eng::prefs().setInt("unlockFullGame", 9);
  start();
  pay(9);
  // The unlock is granted only when the counter lands on its target. One already beyond it goes
  // from 9 to 10 and unlocks nothing.
  EXPECT_EQ(eng::prefs().getInt("unlockFullGame"), 10);
  EXPECT_EQ(fullGameText->text, "10");
  EXPECT_FALSE(eng::prefs().hasKey(keys::AdsUnlock));
}

TEST_F(RewardedVideoAdsTest, LevelUnlocksAndTheBus) {
  start();
  pay(12);
  EXPECT_EQ(eng::prefs().getInt(keys::UnlockedLevels), 2);  // from the default of 1
  pay(13);
  pay(13);
  // Two grants raise the level count from its default of 1 to 3.
  EXPECT_EQ(eng::prefs().getInt(keys::Mode2), 3);
  pay(14);
  EXPECT_EQ(eng::prefs().getInt("VehicleLock2"), 1);
  EXPECT_EQ(eng::prefs().getInt(keys::CurrentVehicle), 2);
}

TEST_F(RewardedVideoAdsTest, CodesOutsideTheTableGrantNothing) {
  start();
  // 0 is the code left by start-up, 15 follows the last code used above, and -1 checks the
  // negative side.
  for (int code : {0, 15, -1}) pay(code);
  EXPECT_FALSE(eng::prefs().hasKey(keys::Coins));
  EXPECT_FALSE(panel->activeSelf());
}
