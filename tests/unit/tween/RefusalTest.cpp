// Requests that cannot be tweened are refused with an error line and never reach the target.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "TweenTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tweens.h"

using namespace eng;

namespace {

// Feeds unusable targets, durations, delays and functions to the tween calls and checks that each
// is turned down with a log line. A refused request returns an inactive handle, adds nothing to
// the active tweens and leaves the object and the float as they were, even after several frames. A
// bad delay is milder: only the delay is dropped and the tween itself runs on. Log text is matched
// by fragment, so rewording a message in the tween code can break a row here.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Holds references to the test body's object and float, so it may be copied freely but must not be
// used after that body ends.
struct Subject {
  Object& object;
  float& value;
};

// The request is stored as a function so that the tween is made inside the test body, once the
// engine, the object and the log capture exist, and not while the table of cases is being built.
struct RefusalCase {
  const char* name;
  std::function<Tween(Subject)> request;
  const char* why;  // part of the error line
};

class RefusalTest : public ::testing::TestWithParam<RefusalCase> {
 protected:
  Engine engine;
};

// The lambda refers to the caller's float itself and not to the parameter, so it stays valid after
// this function returns, for as long as that float lives.
auto get(float& v) {
  return [&v] { return v; };
}
auto set(float& v) {
  return [&v](float f) { v = f; };
}

}  // namespace

TEST_P(RefusalTest, LogsWhyAndLeavesTheTargetAlone) {
  tween_test::LogCapture log;
  Object& o = Object::create("Bus");
  o.setPosition({1, 2, 3});
  o.setEuler({0, 30, 0});
  float value = 0.5f;
  int called = 0;

  Tween t = GetParam().request(Subject{o, value});
  // Chaining onto a refused handle must do no harm: the error count below is still one, and the
  // callback must not run in the later frames.
  t.onComplete([&] { ++called; });
  EXPECT_FALSE(t.active());
  EXPECT_EQ(activeTweenCount(), 0u);
  EXPECT_EQ(log.errors(), 1) << log.all();
  EXPECT_TRUE(log.contains(GetParam().why)) << log.all();

  engine.runFrames(5, 0.1);
  EXPECT_EQ(o.position(), (Vec3{1, 2, 3}));
  EXPECT_LT(angleBetween(o.rotation(), Quat::euler({0, 30, 0})), 1e-3f);
  EXPECT_EQ(value, 0.5f);
  EXPECT_EQ(called, 0);
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, RefusalTest,
    ::testing::Values(
        RefusalCase{"MoveToNaN", [](Subject s) { return tweenMove(s.object, {kNaN, 0, 0}, 1); }, "not a finite value"},
        RefusalCase{"MoveToInfinity", [](Subject s) { return tweenMove(s.object, {0, kInf, 0}, 1); },
                    "not a finite value"},
        RefusalCase{"MoveLocalToNaN", [](Subject s) { return tweenMoveLocal(s.object, {0, 0, kNaN}, 1); },
                    "local position of /Bus"},
        RefusalCase{"RotateToNaNQuaternion", [](Subject s) { return tweenRotate(s.object, Quat{kNaN, 0, 0, 1}, 1); },
                    "rotation of /Bus"},
        RefusalCase{"RotateToZeroQuaternion", [](Subject s) { return tweenRotate(s.object, Quat{0, 0, 0, 0}, 1); },
                    "no rotation"},
        RefusalCase{"RotateToInfiniteEuler", [](Subject s) { return tweenRotate(s.object, Vec3{0, kInf, 0}, 1); },
                    "rotation of /Bus"},
        RefusalCase{"RotateLocalToNaNEuler",
                    [](Subject s) { return tweenRotateLocal(s.object, Vec3{kNaN, 0, 0}, 1); }, "local rotation"},
        RefusalCase{"LookAtNaNPoint", [](Subject s) { return tweenLookAt(s.object, {kNaN, 0, 0}, 1); },
                    "facing of /Bus"},
        RefusalCase{"FloatToNaN",
                    [](Subject s) { return tweenFloat(s.object, get(s.value), set(s.value), kNaN, 1); },
                    "float value"},
        RefusalCase{"FloatToInfinity",
                    [](Subject s) { return tweenFloat(s.object, get(s.value), set(s.value), -kInf, 1); },
                    "not a finite value"},
        RefusalCase{"Vec2ToNaN",
                    [](Subject s) {
                      // The setter writes into the shared float so that a stray call would show up
                      // in the comparison with 0.5. The delayed calls below write 9 for the same
                      // reason.
                      return tweenVec2(
                          s.object, [] { return Vec2{}; }, [&v = s.value](Vec2 a) { v = a.x; }, {kNaN, 1}, 1);
                    },
                    "2D vector value"},
        RefusalCase{"FloatWithoutSetter",
                    [](Subject s) { return tweenFloat(s.object, get(s.value), nullptr, 1, 1); }, "getter and a setter"},
        RefusalCase{"NaNDuration", [](Subject s) { return tweenMove(s.object, {0, 0, 0}, kNaN); }, "duration"},
        RefusalCase{"InfiniteDuration",
                    [](Subject s) { return tweenFloat(s.object, get(s.value), set(s.value), 1, kInf); }, "duration"},
        RefusalCase{"NegativeDuration", [](Subject s) { return tweenLookAt(s.object, {5, 0, 0}, -1); }, "duration"},
        RefusalCase{"DelayedCallAfterNaN", [](Subject s) { return delayedCall(kNaN, [&v = s.value] { v = 9; }); },
                    "delayed call"},
        RefusalCase{"DelayedCallAfterInfinity", [](Subject s) { return delayedCall(kInf, [&v = s.value] { v = 9; }); },
                    "delayed call"},
        RefusalCase{"DelayedCallWithoutFunction", [](Subject) { return delayedCall(1, nullptr); }, "delayed call"}),
    [](const ::testing::TestParamInfo<RefusalCase>& i) { return std::string(i.param.name); });

// Each bad delay is reported on its own, giving two errors, and neither changes the tween. It
// still finishes in 0.5 s, which is five frames of 0.1 s.
TEST(TweenRefusal, BadDelayIsRefusedAndTheTweenRunsWithoutOne) {
  tween_test::LogCapture log;
  Engine engine;
  Object& o = Object::create("O");
  Tween t = tweenMove(o, {1, 0, 0}, 0.5).ease(Ease::Linear).delay(kNaN).delay(-1);
  EXPECT_EQ(log.errors(), 2) << log.all();
  EXPECT_TRUE(log.contains("delay"));
  engine.runFrames(5, 0.1);
  EXPECT_EQ(o.position().x, 1.0f);
  EXPECT_FALSE(t.active());
}

// Two frames have already used 0.2 s, so eight more complete the second. If the late delay were
// accepted, the object would still be short of 1.
TEST(TweenRefusal, DelayAfterTheTweenBeganIsRefused) {
  tween_test::LogCapture log;
  Engine engine;
  Object& o = Object::create("O");
  Tween t = tweenMove(o, {1, 0, 0}, 1.0).ease(Ease::Linear);
  engine.runFrames(2, 0.1);
  t.delay(5);
  EXPECT_TRUE(log.contains("already begun")) << log.all();
  engine.runFrames(8, 0.1);
  EXPECT_EQ(o.position().x, 1.0f) << "ends on time";
}
