// Delayed calls: after so many seconds of game or real time, once; cancelled with their owner.
#include <gtest/gtest.h>

#include "TweenTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tweens.h"

using namespace eng;

namespace {

// Measures in frames when a delayed call fires, on the game clock or the real one. Each case
// counts calls through a captured local, steps the engine and checks the count before and after
// the moment it is due. Running on past that moment shows that the call does not repeat.
struct CallCase {
  TimeMode mode;
  float scale;
  int framesUntilCalled;  // frames of 0.1 s real time for a 1 s delay
};

class DelayedCallTest : public ::testing::TestWithParam<CallCase> {
 protected:
  Engine engine;
};

}  // namespace

TEST_P(DelayedCallTest, FiresOnceWhenItsClockHasRunTheDelay) {
  const CallCase& c = GetParam();
  engine.setTimeScale(c.scale);
  int calls = 0;
  delayedCall(1.0, [&] { ++calls; }).timeMode(c.mode);
  engine.runFrames(c.framesUntilCalled - 1, 0.1);
  EXPECT_EQ(calls, 0);
  engine.frame(0.1);
  EXPECT_EQ(calls, 1);
  engine.runFrames(30, 0.1);
  EXPECT_EQ(calls, 1);
}

// Game time a frame is 0.1 s times the scale: 0.05 s needs 20 frames, and 0.4 s passes 1 s on the
// third frame, at 1.2 s. Real time ignores the scale, so even scale 0 takes 10 frames.
INSTANTIATE_TEST_SUITE_P(Clocks, DelayedCallTest,
                         ::testing::Values(CallCase{TimeMode::Game, 1.0f, 10}, CallCase{TimeMode::Game, 0.5f, 20},
                                           CallCase{TimeMode::Game, 4.0f, 3},  // 0.4 s of game time a frame
                                           CallCase{TimeMode::Real, 0.0f, 10}, CallCase{TimeMode::Real, 2.0f, 10}));

TEST(TweenDelayedCall, GameTimeCallWaitsOutAPause) {
  Engine engine;
  int calls = 0;
  delayedCall(0.5, [&] { ++calls; });
  engine.runFrames(3, 0.1);
  // 0.3 s of the delay is used up before the pause and must be kept through it, so the two frames
  // afterwards supply the missing 0.2 s.
  engine.setTimeScale(0);
  engine.runFrames(50, 0.1);
  EXPECT_EQ(calls, 0);
  engine.setTimeScale(1);
  engine.runFrames(2, 0.1);
  EXPECT_EQ(calls, 1);
}

TEST(TweenDelayedCall, ZeroDelayCallsAtTheNextUpdate) {
  Engine engine;
  int calls = 0;
  delayedCall(0, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
  engine.frame(0.001);
  EXPECT_EQ(calls, 1);
}

TEST(TweenDelayedCall, OwnerDestroyedOrKilledCancelsTheCall) {
  Engine engine;
  Object& destroyed = Object::create("Destroyed");
  Object& killed = Object::create("Killed");
  Object& kept = Object::create("Kept");
  int destroyedCalls = 0, killedCalls = 0, keptCalls = 0;
  delayedCall(0.3, [&] { ++destroyedCalls; }, &destroyed);
  delayedCall(0.3, [&] { ++killedCalls; }, &killed);
  delayedCall(0.3, [&] { ++keptCalls; }, &kept);
  engine.frame(0.1);
  Object::destroy(destroyed);
  // The returned 1 shows that a delayed call counts among its owner's tweens.
  EXPECT_EQ(killTweens(killed), 1);
  engine.runFrames(5, 0.1);
  EXPECT_EQ(destroyedCalls, 0);
  EXPECT_EQ(killedCalls, 0);
  EXPECT_EQ(keptCalls, 1);
}
