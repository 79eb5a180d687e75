// Completion: the exact target, the callback once and after the final value, zero durations,
// delays, the default ease and killing by handle.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TweenTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tweens.h"

using namespace eng;

namespace {

// Checks when a tween ends and what holds at that moment, by stepping the engine in frames of
// known length and reading positions and values in between. Tweens move during the engine's
// frames, so a case sets one up, runs a counted number of frames and then compares. End values are
// compared exactly, while points along the way get a tolerance. The parameterised case stops one
// frame short, runs the last frame, then runs twenty more to catch a second callback or a late
// write.
struct CompletionCase {
  Ease ease;
  double duration;
  double frame;  // real seconds per frame, time scale 1
};

class CompletionTest : public ::testing::TestWithParam<CompletionCase> {
 protected:
  Engine engine;
};

// Counts the frames whose summed time first covers the duration, with one frame for a zero
// duration because even that waits for an update. 0.3 s in frames of 0.25 s is 1.2, so 2 frames.
// The 1e-6 absorbs rounding: 0.7 s at 1/60 s is 42 frames, and a quotient a hair above 42 must not
// become 43.
int framesToFinish(const CompletionCase& c) {
  return c.duration == 0 ? 1 : static_cast<int>(std::ceil(c.duration / c.frame - 1e-6));
}

}  // namespace

TEST_P(CompletionTest, LandsExactlyOnTargetAndCallsBackOnceAfterwards) {
  const CompletionCase& c = GetParam();
  Object& bus = Object::create("Bus");
  bus.setPosition({4, 0, -3});
  const Vec3 target{1.1f, -2.3f, 7.7f};
  std::vector<Vec3> seenByCallback;
  Tween t = tweenMove(bus, target, c.duration).ease(c.ease).onComplete([&] { seenByCallback.push_back(bus.position()); });

  const int frames = framesToFinish(c);
  engine.runFrames(frames - 1, c.frame);
  EXPECT_TRUE(seenByCallback.empty()) << "not done one frame early";
  EXPECT_TRUE(t.active());

  engine.frame(c.frame);
  ASSERT_EQ(seenByCallback.size(), 1u);
  EXPECT_EQ(seenByCallback[0], target) << "the callback sees the final value";
  EXPECT_EQ(bus.position(), target);
  EXPECT_FALSE(t.active());

  engine.runFrames(20, c.frame);
  EXPECT_EQ(seenByCallback.size(), 1u) << "called once";
  EXPECT_EQ(bus.position(), target);
}

INSTANTIATE_TEST_SUITE_P(Cases, CompletionTest,
                         ::testing::Values(CompletionCase{Ease::Linear, 1.0, 0.1},
                                           CompletionCase{Ease::OutBack, 0.7, 1.0 / 60},
                                           CompletionCase{Ease::OutBounce, 0.3, 0.25},  // last frame overshoots
                                           CompletionCase{Ease::InOutCubic, 2.0, 1.0 / 30},
                                           CompletionCase{Ease::Linear, 0.0, 0.1}));

TEST(TweenCompletion, LocalMoveAndGenericValuesEndExactly) {
  Engine engine;
  Object& parent = Object::create("Parent");
  // The parent is moved and turned so that local and world positions of the child differ; a tween
  // that wrote the target as a world position would fail the local comparison below.
  parent.setPosition({10, 0, 0});
  parent.setEuler({0, 90, 0});
  Object& child = Object::create("Child", &parent);
  float fill = 0.1f;
  Vec2 anchored{-300, 40};
  tweenMoveLocal(child, {0.3f, 0.7f, -1.9f}, 0.5);
  tweenFloat(parent, [&] { return fill; }, [&](float f) { fill = f; }, 0.9f, 0.5);
  tweenVec2(parent, [&] { return anchored; }, [&](Vec2 v) { anchored = v; }, {0.25f, -0.75f}, 0.5);

  engine.runFrames(2, 0.1);
  EXPECT_GT(fill, 0.1f);
  EXPECT_LT(fill, 0.9f);
  EXPECT_GT(anchored.x, -300.0f);
  EXPECT_LT(anchored.x, 0.25f);

  engine.runFrames(3, 0.1);
  EXPECT_EQ(child.localPosition(), (Vec3{0.3f, 0.7f, -1.9f}));
  EXPECT_EQ(fill, 0.9f);
  EXPECT_EQ(anchored, (Vec2{0.25f, -0.75f}));
  EXPECT_EQ(activeTweenCount(), 0u);
}

TEST(TweenCompletion, DefaultEaseIsOutQuadratic) {
  Engine engine;
  Object& holder = Object::create("Holder");
  float v = 0;
  tweenFloat(holder, [&] { return v; }, [&](float f) { v = f; }, 1, 1.0);
  engine.runFrames(5, 0.1);
  EXPECT_NEAR(v, 0.75f, 1e-5f);  // 1 - (1 - 0.5)^2
}

TEST(TweenCompletion, DelayWaitsThenStartsFromTheValueFoundThen) {
  Engine engine;
  Object& o = Object::create("O");
  tweenMove(o, {10, 0, 0}, 1.0).ease(Ease::Linear).delay(0.5);
  engine.runFrames(3, 0.1);
  EXPECT_EQ(o.position(), (Vec3{0, 0, 0})) << "untouched during the delay";
  o.setPosition({4, 0, 0});  // moved by something else before the tween begins
  engine.runFrames(2, 0.1);  // delay over at 0.5 s
  EXPECT_NEAR(o.position().x, 4.0f, 1e-4f);
  // The start value was read when the delay ran out, so the path goes from 4 to 10 and its middle
  // is 4 + 6 / 2 = 7. A start remembered from creation would give 5.
  engine.runFrames(5, 0.1);  // half way
  EXPECT_NEAR(o.position().x, 7.0f, 1e-4f);
  engine.runFrames(5, 0.1);
  EXPECT_EQ(o.position().x, 10.0f);
}

TEST(TweenCompletion, ZeroDurationSetsTheTargetAtTheNextUpdate) {
  Engine engine;
  Object& o = Object::create("O");
  int done = 0;
  tweenMove(o, {0, 5, 0}, 0).onComplete([&] { ++done; });
  EXPECT_EQ(o.position(), (Vec3{0, 0, 0})) << "nothing happens before the update";
  engine.frame(0.001);
  EXPECT_EQ(o.position(), (Vec3{0, 5, 0}));
  EXPECT_EQ(done, 1);
}

namespace {
// Starts a move from its first frame hook, as game behaviours do.
class Starter : public Component {
 public:
  void frame() override {
    if (started) return;
    started = true;
    tweenMove(object(), {1, 0, 0}, 0.4).ease(Ease::Linear);
  }
  bool started = false;
};
}  // namespace

// The first frame creates the tween in Starter's hook and must not also advance it. The second
// adds 0.1 s of 0.4 s, which is 0.25 of the way; counting the creating frame too would give 0.5.
TEST(TweenCompletion, MadeDuringAFrameCountsFromTheNextFrame) {
  Engine engine;
  Object& o = Object::create("O");
  o.add<Starter>();
  engine.frame(0.1);
  EXPECT_EQ(o.position().x, 0.0f) << "the frame's time passed before the tween existed";
  engine.frame(0.1);
  EXPECT_NEAR(o.position().x, 0.25f, 1e-5f);
}

TEST(TweenCompletion, KilledTweenStopsWhereItIsWithoutCallback) {
  Engine engine;
  Object& o = Object::create("O");
  int done = 0;
  Tween t = tweenMove(o, {10, 0, 0}, 1.0).ease(Ease::Linear).onComplete([&] { ++done; });
  engine.runFrames(3, 0.1);
  t.kill();
  const Vec3 stoppedAt = o.position();
  EXPECT_NEAR(stoppedAt.x, 3.0f, 1e-4f);
  engine.runFrames(20, 0.1);
  EXPECT_EQ(o.position(), stoppedAt);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(t.active());
}

// Each callback starts another tween of zero length, which must wait for the next frame. If it ran
// within the same update, that update would keep finding finished tweens and never return. Three
// frames therefore give exactly three links: the first tween's callback, then those of the two
// tweens it led to.
TEST(TweenCompletion, CallbackStartingAZeroLengthChainCannotHangAFrame) {
  Engine engine;
  Object& o = Object::create("O");
  int links = 0;
  std::function<void()> next = [&] {
    ++links;
    tweenMove(o, {static_cast<float>(links), 0, 0}, 0).onComplete(next);
  };
  tweenMove(o, {0, 0, 0}, 0).onComplete(next);
  engine.runFrames(3, 0.1);
  EXPECT_EQ(links, 3) << "one link per frame";
}
