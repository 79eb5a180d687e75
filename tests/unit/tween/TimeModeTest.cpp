// Time modes: game time follows the time scale, real time ignores it; the default time mode
// applies to tweens made afterwards; each engine starts afresh.
#include <gtest/gtest.h>

#include "TweenTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tweens.h"

using namespace eng;

namespace {

// Checks how far a tween gets when the engine's time scale and the tween's clock differ. The
// parameterised test makes one linear tween per case, runs half a real second and compares the
// position with the expected progress. The two plain tests build their own engines: one changes
// the default mode between tweens, the other ends an engine and starts the next. The default mode
// and the tween functions are reached without naming an engine, which is why the second engine
// must be shown to start clean.
struct ModeCase {
  TimeMode mode;
  float scale;
  float progressAfterHalfARealSecond;  // of a 1 s linear tween
};

class TimeModeTest : public ::testing::TestWithParam<ModeCase> {
 protected:
  Engine engine;
};

}  // namespace

TEST_P(TimeModeTest, ProgressFollowsTheTweensClock) {
  const ModeCase& c = GetParam();
  Object& o = Object::create("O");
  tweenMove(o, {1, 0, 0}, 1.0).ease(Ease::Linear).timeMode(c.mode);
  engine.setTimeScale(c.scale);
  // Five frames of 0.1 s are 0.5 s of real time. At scale 2 game time covers 1 s and the tween is
  // done; at scale 0.5 it covers 0.25 s, a quarter of the way.
  engine.runFrames(5, 0.1);
  EXPECT_NEAR(o.position().x, c.progressAfterHalfARealSecond, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Clocks, TimeModeTest,
                         ::testing::Values(ModeCase{TimeMode::Game, 0.0f, 0.0f},   // frozen while paused
                                           ModeCase{TimeMode::Game, 0.5f, 0.25f},
                                           ModeCase{TimeMode::Game, 1.0f, 0.5f},
                                           ModeCase{TimeMode::Game, 2.0f, 1.0f},
                                           ModeCase{TimeMode::Real, 0.0f, 0.5f},   // runs while paused
                                           ModeCase{TimeMode::Real, 2.0f, 0.5f}));

TEST(TweenDefaultTimeMode, ChangingItAffectsOnlyLaterTweens) {
  Engine engine;
  EXPECT_EQ(defaultTimeMode(), TimeMode::Game);
  Object& before = Object::create("Before");
  Object& after = Object::create("After");
  Object& overridden = Object::create("Overridden");
  tweenMove(before, {1, 0, 0}, 1.0).ease(Ease::Linear);
  setDefaultTimeMode(TimeMode::Real);
  EXPECT_EQ(defaultTimeMode(), TimeMode::Real);
  tweenMove(after, {1, 0, 0}, 1.0).ease(Ease::Linear);
  tweenMove(overridden, {1, 0, 0}, 1.0).ease(Ease::Linear).timeMode(TimeMode::Game);

  engine.setTimeScale(0);
  engine.runFrames(5, 0.1);
  EXPECT_EQ(before.position().x, 0.0f) << "made under game time: frozen at scale 0";
  EXPECT_NEAR(after.position().x, 0.5f, 1e-5f) << "made under real time: runs at scale 0";
  EXPECT_EQ(overridden.position().x, 0.0f) << "its own setting wins over the default";

  engine.setTimeScale(1);
  // Another 0.5 s at scale 1. `before` had made no progress and reaches 0.5; `after` already stood
  // at 0.5 and now ends at 1.
  engine.runFrames(5, 0.1);
  EXPECT_NEAR(before.position().x, 0.5f, 1e-5f);
  EXPECT_EQ(after.position().x, 1.0f);
}

TEST(TweenDefaultTimeMode, EachEngineStartsWithGameTimeAndOnlyItsOwnTweens) {
  // Declared outside the inner block, because the delayed call refers to it and would, had it
  // survived, write to it while the second engine runs.
  int oldCallFired = 0;
  {
    Engine first;
    setDefaultTimeMode(TimeMode::Real);
    Object& o = Object::create("O");
    tweenMove(o, {1, 0, 0}, 10.0);
    delayedCall(0.5, [&] { ++oldCallFired; });
    first.frame(0.1);
  }  // goes with its tweens still running
  Engine second;
  EXPECT_EQ(defaultTimeMode(), TimeMode::Game);
  EXPECT_EQ(activeTweenCount(), 0u);
  Object& o = Object::create("O");
  tweenMove(o, {1, 0, 0}, 1.0).ease(Ease::Linear);
  // This covers 1 s, and the old call had 0.4 s left, so one carried over would have fired by now.
  second.runFrames(10, 0.1);
  EXPECT_EQ(o.position().x, 1.0f) << "the new engine runs its own tweens";
  EXPECT_EQ(oldCallFired, 0) << "nothing of the old engine survives it";
}
