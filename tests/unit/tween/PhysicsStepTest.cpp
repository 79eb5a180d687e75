// Tweens stepped with physics advance in fixed 0.02 s steps: of game time with the physics
// steps, or of real time (still in 0.02 s slices) when independent of the time scale.
#include <gtest/gtest.h>

#include <cstdint>

#include "TweenTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tweens.h"

using namespace eng;

namespace {

// Checks that tweens stepped with physics move in whole steps of 0.02 s, whatever the frame
// length. On the game clock they follow the physics steps and stop when those stop; on the real
// clock they cut elapsed time into slices and carry the remainder into the next frame. The cases
// vary clock, scale and frame length, then look at the frame of completion or at the value after
// each frame.
struct CadenceCase {
  TimeMode mode;
  float scale;
  double frame;           // real seconds per frame
  int framesToComplete;   // for a 0.1 s tween: 5 steps of 0.02 s
};

class PhysicsCadenceTest : public ::testing::TestWithParam<CadenceCase> {
 protected:
  Engine engine;
};

}  // namespace

TEST_P(PhysicsCadenceTest, CompletesAfterFiveStepsOfItsClock) {
  const CadenceCase& c = GetParam();
  engine.setTimeScale(c.scale);
  Object& bar = Object::create("Bar");
  float fill = 0;
  uint64_t stepsAtCompletion = 0;
  int framesAtCompletion = 0, frames = 0;
  tweenFloat(bar, [&] { return fill; }, [&](float f) { fill = f; }, 0.9f, 0.1)
      .ease(Ease::Linear)
      .timeMode(c.mode)
      .stepWithPhysics()
      .onComplete([&] {
        stepsAtCompletion = engine.time().physicsSteps;
        framesAtCompletion = frames;
      });
  // The counter lives outside the loop because the completion callback reads it; starting at 1
  // makes it the number of the frame being run.
  for (frames = 1; frames <= 40; ++frames) engine.frame(c.frame);
  EXPECT_EQ(framesAtCompletion, c.framesToComplete);
  EXPECT_EQ(fill, 0.9f);
  // Only the game clock ties the tween to the physics count. A real-time tween at scale 0
  // completes with no physics step.
  if (c.mode == TimeMode::Game) {
    EXPECT_EQ(stepsAtCompletion, 5u) << "0.1 s / 0.02 s physics steps";
  }
}

// With frames of 0.05 s the first gives two steps and leaves 0.01 s, and the second has 0.06 s for
// the other three, hence 2 frames. Game time at scale 2 makes each 0.01 s frame one full step,
// hence 5.
INSTANTIATE_TEST_SUITE_P(Clocks, PhysicsCadenceTest,
                         ::testing::Values(CadenceCase{TimeMode::Game, 1.0f, 0.01, 10},
                                           CadenceCase{TimeMode::Game, 1.0f, 0.05, 2},
                                           CadenceCase{TimeMode::Game, 2.0f, 0.01, 5},
                                           CadenceCase{TimeMode::Real, 1.0f, 0.05, 2},
                                           CadenceCase{TimeMode::Real, 0.0f, 0.01, 10},  // no physics steps at all
                                           CadenceCase{TimeMode::Real, 2.0f, 0.01, 10}));

TEST(TweenPhysicsStep, GameTimeTweenStandsStillWithoutPhysicsSteps) {
  Engine engine;
  engine.setTimeScale(0);
  Object& bar = Object::create("Bar");
  float fill = 0;
  Tween t = tweenFloat(bar, [&] { return fill; }, [&](float f) { fill = f; }, 1, 0.1).stepWithPhysics();
  engine.runFrames(100, 0.02);
  EXPECT_EQ(fill, 0.0f);
  EXPECT_TRUE(t.active());
}

TEST(TweenPhysicsStep, RealTimeTweenMovesInWholeSlicesNotPerFrame) {
  Engine engine;
  engine.setTimeScale(0);
  Object& bar = Object::create("Bar");
  float fill = 0;
  tweenFloat(bar, [&] { return fill; }, [&](float f) { fill = f; }, 1, 0.2)
      .ease(Ease::Linear)
      .timeMode(TimeMode::Real)
      .stepWithPhysics();
  engine.frame(0.01);
  EXPECT_EQ(fill, 0.0f) << "half a slice: no step yet";
  engine.frame(0.01);
  EXPECT_NEAR(fill, 0.1f, 1e-5f) << "one slice of 0.02 s";
  engine.frame(0.05);
  EXPECT_NEAR(fill, 0.3f, 1e-5f) << "two more slices; 0.01 s left over";
  // The 0.01 s left over joins this frame's 0.01 s to make one slice; without the carry the value
  // would stay at 0.3.
  engine.frame(0.01);
  EXPECT_NEAR(fill, 0.4f, 1e-5f);
}
