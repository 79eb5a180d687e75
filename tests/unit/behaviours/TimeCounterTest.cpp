// The five-second countdown label: game time, nearest whole second, exactly "0" at the end.
#include "BehaviourFixture.h"
#include "menu/ui/TimeCounter.h"
#include "platform/engine/ui/Text.h"

// The fixture puts the label and the counter on one object, and the tests step game time in chosen
// frame lengths. Showing the object sets timeLeft and decreaseTimer at once, before any frame; the
// label text is checked only after frames have run.
class TimeCounterTest : public BehaviourFixture {
 protected:
  TimeCounterTest() {
    counterObject = &element(canvas(), "Counter", {});
    label = &counterObject->add<eng::Text>();
    counter = &counterObject->add<TimeCounter>();
    counter->timerText = label;
  }
  eng::Object* counterObject = nullptr;
  eng::Text* label = nullptr;
  TimeCounter* counter = nullptr;
};

TEST_F(TimeCounterTest, StartsAtFiveWhenShown) {
  EXPECT_FLOAT_EQ(counter->timeLeft, 5);
  EXPECT_TRUE(counter->decreaseTimer);
}

TEST_F(TimeCounterTest, LabelRoundsToTheNearestSecond) {
  frames(2, 0.2);
  EXPECT_NEAR(counter->timeLeft, 4.6f, 1e-5f);
  EXPECT_EQ(label->text, "5");
  frames(1, 0.2);
  EXPECT_NEAR(counter->timeLeft, 4.4f, 1e-5f);
  EXPECT_EQ(label->text, "4");
}

// The count crosses zero on frame 23, as 23 * 0.22 = 5.06, so timeLeft may come to rest below zero
// while the label still reads "0".
TEST_F(TimeCounterTest, EndsAtExactlyZeroAndStops) {
  frames(24, 0.22);  // 5.28 s
  EXPECT_FALSE(counter->decreaseTimer);
  EXPECT_EQ(label->text, "0");
  const float stoppedAt = counter->timeLeft;
  EXPECT_LE(stoppedAt, 0);
  frames(5, 0.2);
  EXPECT_EQ(counter->timeLeft, stoppedAt);
  EXPECT_EQ(label->text, "0");
}

TEST_F(TimeCounterTest, ShowingAgainRestartsAtFive) {
  // Six seconds let the count finish, so showing the object again must switch decreaseTimer back
  // on as well as refill the time.
  frames(30, 0.2);
  counterObject->setActive(false);
  counterObject->setActive(true);
  EXPECT_FLOAT_EQ(counter->timeLeft, 5);
  EXPECT_TRUE(counter->decreaseTimer);
  frames(1, 0.25);
  EXPECT_EQ(label->text, "5");  // 4.75
}

TEST_F(TimeCounterTest, StandsStillWhilePaused) {
  frames(1, 0.2);
  engine.setTimeScale(0);
  frames(10, 0.2);
  EXPECT_NEAR(counter->timeLeft, 4.8f, 1e-5f);
}

TEST_F(TimeCounterTest, StartTimerRestartsARunningCountdown) {
  frames(5, 0.2);
  counter->StartTimer();
  EXPECT_FLOAT_EQ(counter->timeLeft, 5);
}
