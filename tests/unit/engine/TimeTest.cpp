// Physics-step cadence and time bookkeeping of the main loop.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflection.h"

using namespace eng;

namespace {

// Reads the clock from inside physicsStep, where game and delta differ from what the rest of the
// frame sees.
class StepCounter : public Component {
 public:
  int steps = 0;
  double lastStepTime = 0;
  float lastDelta = 0;
  void physicsStep() override {
    ++steps;
    lastStepTime = Engine::current().time().game;
    lastDelta = Engine::current().time().delta;
  }
  static void reflect(TypeBuilder<StepCounter>&) {}
};
ENG_REGISTER_TYPE(StepCounter);

// expectedSteps is the game time divided by 0.02 s, rounded down: 600 frames at 60 per second are
// 10 s, so 500 steps.
struct CadenceCase {
  int fps;
  int frames;
  int expectedSteps;
};

class CadenceTest : public ::testing::TestWithParam<CadenceCase> {};

}  // namespace

TEST_P(CadenceTest, FiftyStepsPerGameSecond) {
  Engine engine;
  auto& c = Object::create("C").add<StepCounter>();
  const auto& p = GetParam();
  engine.runFrames(p.frames, 1.0 / p.fps);
  EXPECT_EQ(c.steps, p.expectedSteps);
  // With no step taken, lastDelta and lastStepTime still hold their initial 0 and would fail the
  // checks.
  if (p.expectedSteps > 0) {
    EXPECT_FLOAT_EQ(c.lastDelta, 0.02f) << "the step's own length inside physics steps";
    EXPECT_NEAR(c.lastStepTime, p.expectedSteps * 0.02, 1e-5) << "game time is the fixed time inside steps";
  }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, CadenceTest,
                         ::testing::Values(CadenceCase{60, 60, 50}, CadenceCase{30, 30, 50}, CadenceCase{60, 600, 500},
                                           CadenceCase{30, 3, 5}, CadenceCase{60, 1, 0}));

TEST(TimeTest, NoPhysicsStepsAtScaleZeroAndHalfAsManyAtHalfScale) {
  Engine engine;
  auto& c = Object::create("C").add<StepCounter>();
  engine.setTimeScale(0);
  engine.runFrames(60, 1.0 / 60);
  EXPECT_EQ(c.steps, 0);
  EXPECT_DOUBLE_EQ(engine.time().game, 0.0);
  // Real time ignores the scale, so 60 frames still add up to one second.
  EXPECT_NEAR(engine.time().real, 1.0, 1e-9);

  engine.setTimeScale(0.5f);
  engine.runFrames(60, 1.0 / 60);
  // One real second at half scale is 0.5 s of game time, and 0.5 / 0.02 = 25.
  EXPECT_EQ(c.steps, 25);
  EXPECT_NEAR(engine.time().game, 0.5, 1e-6);
}

TEST(TimeTest, LongFramesAreCappedAndBadScalesRefused) {
  Engine engine;
  auto& c = Object::create("C").add<StepCounter>();
  engine.frame(5.0);  // a stall: game time advances by the cap only
  EXPECT_NEAR(engine.time().game, Engine::kMaxDelta, 1e-6);
  // Without the cap, 5 s would ask for 250 steps in a single frame.
  EXPECT_LE(c.steps, 17);
  engine.setTimeScale(-1);
  // A refused scale leaves the current one in force, here the initial 1. NaN needs its own check
  // because it compares false with every number.
  EXPECT_FLOAT_EQ(engine.time().scale, 1.0f);
  engine.setTimeScale(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(engine.time().scale, 1.0f);
}
