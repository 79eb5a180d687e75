// The self-hiding loading animation: driven by hand in real time, hidden after 2 s of real
// time, paused game or not.
#include "BehaviourFixture.h"
#include "menu/ui/OnEnableKillThis.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Reflection.h"

class OnEnableKillThisTest : public BehaviourFixture {
 protected:
  // A loading overlay whose child carries the animator, built as a scene builds it.
  void build(float clipLength) {
    engine.holdLifecycle();
    overlay = &eng::Object::create("Loading");
    eng::Object& spinner = eng::Object::create("Spinner", overlay);
    animator = &spinner.add<eng::Animator>();
    if (clipLength > 0) animator->addState("loading", clipLength);
    overlay->add<OnEnableKillThis>();
    engine.releaseLifecycle();
  }
  float animationTime() const {
    auto* k = overlay->get<OnEnableKillThis>();
    return *eng::Reflection::of(*k)->field("animationTime")->get(k).as<float>();
  }

  eng::Object* overlay = nullptr;
  eng::Animator* animator = nullptr;
};

TEST_F(OnEnableKillThisTest, PlaysTheLoadingStateByHand) {
  build(0.5f);
  EXPECT_EQ(animator->speed, 0);
  EXPECT_EQ(animator->currentState(), "loading");
  frames(15, 0.02);  // 0.3 s of real time: 0.6 of a 0.5 s clip
  EXPECT_NEAR(animationTime(), 0.6f, 1e-4f);
  EXPECT_NEAR(animator->normalizedTime(), 0.6f, 1e-4f);
}

TEST_F(OnEnableKillThisTest, HidesAfterTwoSecondsOfRealTimeEvenWhilePaused) {
  build(1.0f);
  engine.setTimeScale(0);
  frames(95, 0.02);  // 1.9 s
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_GT(animator->normalizedTime(), 1.8f) << "the animation runs while the game is paused";
  frames(10, 0.02);  // 2.1 s
  EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(OnEnableKillThisTest, ShowingAgainStartsAFreshCountdown) {
  build(1.0f);
  frames(75, 0.02);  // 1.5 s
  overlay->setActive(false);
  overlay->setActive(true);
  frames(75, 0.02);  // 1.5 s into the second showing, 3 s since the first
  EXPECT_TRUE(overlay->activeSelf());
  frames(30, 0.02);
  EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(OnEnableKillThisTest, WithoutAnimationClipsItStillHides) {
  build(0);
  frames(110, 0.02);
  EXPECT_EQ(animationTime(), 0);
  EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(OnEnableKillThisTest, WithoutAnAnimatorItStillHides) {
  engine.holdLifecycle();
  overlay = &eng::Object::create("Loading");
  overlay->add<OnEnableKillThis>();
  engine.releaseLifecycle();
  frames(110, 0.02);
  EXPECT_FALSE(overlay->activeSelf());
}
