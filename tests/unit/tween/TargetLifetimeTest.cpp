// A tween whose target goes away ends quietly: no more writes, no callback. Killing by target
// ends exactly that target's tweens.
#include <gtest/gtest.h>

#include <memory>

#include "TweenTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tweens.h"

using namespace eng;

namespace {

// Stands in for an interface element with a fill amount; tells when it is freed.
class Gauge : public Component {
 public:
  explicit Gauge(std::shared_ptr<bool> freed) : freed_(std::move(freed)) {}
  ~Gauge() override { *freed_ = true; }
  float fill = 0;

 private:
  // Shared with the test, which keeps its own owner, so the flag can still be read after the gauge
  // is gone.
  std::shared_ptr<bool> freed_;
};

}  // namespace

TEST(TweenTargetLifetime, DestroyedObjectEndsItsTweensWithoutCallbacks) {
  Engine engine;
  Object& passenger = Object::create("Passenger");
  int callbacks = 0;
  tweenMove(passenger, {0, 0, 10}, 1.0).onComplete([&] { ++callbacks; });
  tweenLookAt(passenger, {5, 0, 0}, 1.0).onComplete([&] { ++callbacks; });
  engine.runFrames(3, 0.1);
  Object::destroy(passenger);
  // Twenty frames of 0.1 s make 2 s, well past the 1 s both tweens had, so a tween that outlived
  // its object would have completed and raised the counter.
  engine.runFrames(20, 0.1);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(activeTweenCount(), 0u);
}

TEST(TweenTargetLifetime, DestroyedInTheFrameItWouldHaveCompleted) {
  Engine engine;
  Object& passenger = Object::create("Passenger");
  int callbacks = 0;
  tweenMove(passenger, {0, 0, 10}, 0.2).onComplete([&] { ++callbacks; });
  engine.frame(0.1);
  Object::destroy(passenger);  // freed at the end of the next frame, which also ends the tween
  engine.frame(0.1);
  EXPECT_EQ(callbacks, 0);
}

TEST(TweenTargetLifetime, FreedComponentIsNeverWrittenAgain) {
  Engine engine;
  Object& panel = Object::create("Panel");
  auto freed = std::make_shared<bool>(false);
  Gauge& gauge = panel.add<Gauge>(freed);
  int writesAfterFree = 0, callbacks = 0;
  tweenFloat(
      gauge, [&] { return gauge.fill; },
      [&, freed](float f) {
        // The flag is tested first because `gauge` is a reference that dangles once the component
        // is freed. `freed` is captured by value, so the callback holds its own share of the flag.
        if (*freed) ++writesAfterFree;
        else gauge.fill = f;
      },
      1, 1.0)
      .onComplete([&] { ++callbacks; });
  engine.runFrames(2, 0.1);
  // Proves that the tween did write before the removal; without it, zero writes afterwards would
  // show nothing.
  EXPECT_GT(gauge.fill, 0.0f);
  panel.removeComponent(gauge);
  engine.runFrames(20, 0.1);
  EXPECT_TRUE(*freed);
  EXPECT_EQ(writesAfterFree, 0);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(activeTweenCount(), 0u);
}

TEST(TweenTargetLifetime, KillingATargetEndsOnlyItsTweens) {
  Engine engine;
  Object& a = Object::create("A");
  Object& b = Object::create("B");
  int callbacks = 0;
  tweenMove(a, {1, 0, 0}, 1.0).onComplete([&] { ++callbacks; });
  tweenRotate(a, Vec3{0, 90, 0}, 1.0).onComplete([&] { ++callbacks; });
  tweenMove(b, {1, 0, 0}, 1.0).onComplete([&] { ++callbacks; });
  engine.runFrames(2, 0.1);
  // A copy, taken 0.2 s into the 1 s move, so that a later write to a's position shows as a
  // difference.
  const Vec3 aStopped = a.position();
  EXPECT_EQ(killTweens(a), 2);
  EXPECT_EQ(killTweens(a), 0) << "nothing left to kill";
  // With the two frames before, this makes 1.2 s: b's tween passes its end, and so would a's two
  // had they survived the kill.
  engine.runFrames(10, 0.1);
  EXPECT_EQ(a.position(), aStopped);
  EXPECT_EQ(b.position(), (Vec3{1, 0, 0}));
  EXPECT_EQ(callbacks, 1) << "only b's tween completed";
}
