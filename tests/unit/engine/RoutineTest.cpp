// Routines and delayed calls in game time and real time, also while the time scale is 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflection.h"

using namespace eng;

namespace {

// Logs each resumption with the frame number, so a test can check both the order against lateFrame
// and the exact frame in which a wait ended.
class Sequencer : public Component {
 public:
  std::vector<std::string> log;
  int kills = 0;

  // The wait length is passed by value and so lives in the coroutine's own frame; a reference to a
  // caller's temporary would dangle after the first co_await.
  Routine gameWait(double s) {
    log.push_back("begin");
    co_await seconds(s);
    log.push_back("game@" + std::to_string(Engine::current().time().frame));
  }
  Routine realWait(double s) {
    co_await realSeconds(s);
    log.push_back("real@" + std::to_string(Engine::current().time().frame));
  }
  Routine frameSteps() {
    log.push_back("f0");
    co_await nextFrame();
    log.push_back("f1@" + std::to_string(Engine::current().time().frame));
    co_await endOfFrame();
    log.push_back("eof@" + std::to_string(Engine::current().time().frame));
  }
  Routine named() {
    co_await seconds(1);
    log.push_back("named");
  }
  void killMe() { ++kills; }
  void lateFrame() override { log.push_back("late"); }

  // Both methods can be found by name, but only named returns a Routine, which is what the refusal
  // of "killMe" as a routine relies on.
  static void reflect(TypeBuilder<Sequencer>& t) {
    t.op("named", &Sequencer::named).op("killMe", &Sequencer::killMe);
  }
};
ENG_REGISTER_TYPE(Sequencer);

class RoutineTest : public ::testing::Test {
 protected:
  Engine engine;
  // Must stay below engine: members are built in order of declaration, and creating an object
  // needs a running engine. The engine's object owns the component, so this is a plain reference.
  Sequencer& seq = Object::create("Seq").add<Sequencer>();
  static constexpr double kFrame = 0.1;
};

}  // namespace

TEST_F(RoutineTest, FirstStepRunsAtOnceAndGameWaitEndsOnTime) {
  seq.startRoutine(seq.gameWait(0.5));
  EXPECT_EQ(seq.log, (std::vector<std::string>{"begin"}));
  engine.runFrames(4, kFrame);
  // Four frames of 0.1 s make 0.4 s, short of the 0.5 s asked for; the fifth frame reaches it.
  EXPECT_EQ(std::count(seq.log.begin(), seq.log.end(), "game@4"), 0);
  engine.runFrames(1, kFrame);
  EXPECT_EQ(std::count(seq.log.begin(), seq.log.end(), "game@5"), 1);
}

TEST_F(RoutineTest, GameTimeStandsStillAtScaleZeroButRealTimeGoesOn) {
  engine.setTimeScale(0);
  seq.startRoutine(seq.gameWait(0.3));
  seq.startRoutine(seq.realWait(0.3));
  seq.invoke("killMe", 0.3);
  engine.runFrames(10, kFrame);
  // Frames are still counted and lateFrame still runs at scale 0. The real wait of 0.3 s ends in
  // frame 3, before that frame's late entry, while the game wait leaves nothing after "begin".
  EXPECT_EQ(seq.log, (std::vector<std::string>{"begin", "late", "late", "real@3", "late", "late", "late", "late",
                                               "late", "late", "late", "late"}));
  EXPECT_EQ(seq.kills, 0);
  // The delayed call runs on game time, so it stays pending rather than being dropped.
  EXPECT_TRUE(seq.isInvoking("killMe"));

  engine.setTimeScale(1);
  engine.runFrames(3, kFrame);
  // Ten frames stood still, then three of 0.1 s pay off the whole 0.3 s wait: 10 + 3 = 13.
  EXPECT_EQ(std::count(seq.log.begin(), seq.log.end(), "game@13"), 1);
  EXPECT_EQ(seq.kills, 1);
  EXPECT_FALSE(seq.isInvoking("killMe"));
}

TEST_F(RoutineTest, NextFrameAndEndOfFrame) {
  engine.frame(kFrame);  // frame 1
  // Drops the late entry of frame 1.
  seq.log.clear();
  seq.startRoutine(seq.frameSteps());
  engine.frame(kFrame);  // frame 2: next frame resumes before late frame, end of frame after it
  EXPECT_EQ(seq.log, (std::vector<std::string>{"f0", "f1@2", "late", "eof@2"}));
}

TEST_F(RoutineTest, StartedByNameAndStoppedByName) {
  EXPECT_TRUE(seq.startRoutine("named"));
  EXPECT_FALSE(seq.startRoutine("killMe")) << "not a routine";
  EXPECT_FALSE(seq.startRoutine("nope"));
  // Eleven frames make 1.1 s, past the 1 s that named waits.
  engine.runFrames(11, kFrame);
  EXPECT_EQ(std::count(seq.log.begin(), seq.log.end(), "named"), 1);

  seq.startRoutine("named");
  // Stopped before its wait is over, so the count stays at the 1 left by the first start.
  seq.stopRoutine("named");
  engine.runFrames(11, kFrame);
  EXPECT_EQ(std::count(seq.log.begin(), seq.log.end(), "named"), 1);
}

TEST_F(RoutineTest, RoutinesAndInvokesEndWithTheirObject) {
  seq.startRoutine(seq.gameWait(0.2));
  seq.invoke("killMe", 0.2);
  // The pending delayed call is not part of this count.
  EXPECT_EQ(engine.scheduler().routineCount(), 1u);
  Object::destroy(seq.object());
  // The component is freed during these frames, so seq must not be used from here on; the
  // scheduler is asked instead.
  engine.runFrames(5, kFrame);
  EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, RepeatingInvokeAndCancel) {
  seq.invokeRepeating("killMe", 0.2, 0.2);
  engine.runFrames(10, kFrame);  // due at 0.2, 0.4, ... 1.0
  EXPECT_EQ(seq.kills, 5);
  seq.cancelInvoke("killMe");
  engine.runFrames(10, kFrame);
  EXPECT_EQ(seq.kills, 5);
}

namespace {
// Stops its routines from hidden, which setActive calls directly, so the stop arrives while the
// routine is still executing.
class SelfStopper : public Component {
 public:
  int after = 0;
  Routine hideAtOnce() {
    object().setActive(false);  // hidden() stops this very routine
    co_await nextFrame();
    // Reached only if the stopped routine were resumed, so after has to stay 0.
    ++after;
  }
  void hidden() override { stopAllRoutines(); }
  static void reflect(TypeBuilder<SelfStopper>&) {}
};
ENG_REGISTER_TYPE(SelfStopper);
}  // namespace

// The first step runs inside startRoutine, so the stop comes before that call has returned. The
// count of 0 shows that the routine was not left in the scheduler.
TEST(RoutineStopTest, ARoutineThatStopsItselfInItsFirstStepEndsCleanly) {
  Engine engine;
  auto& s = Object::create("S").add<SelfStopper>();
  s.startRoutine(s.hideAtOnce());
  engine.runFrames(3, 0.1);
  EXPECT_EQ(s.after, 0);
  EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}
