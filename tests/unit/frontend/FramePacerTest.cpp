// The frame-rate target on a clock the test holds.
#include <gtest/gtest.h>

#include "platform/frontend/FramePacer.h"

using namespace eng;
using Clock = FramePacer::Clock;
using std::chrono::milliseconds;

namespace {

TEST(FramePacerTest, NoTargetStartsTheNextFrameAtOnce) {
  FramePacer p;
  const Clock::time_point now{milliseconds(1000)};
  EXPECT_EQ(p.nextStart(now), now);
  p.setTarget(-1);
  EXPECT_EQ(p.nextStart(now), now);
}

TEST(FramePacerTest, FramesStartOnTheTargetsBeat) {
  FramePacer p;
  p.setTarget(50);  // 20 ms
  const Clock::time_point t0{milliseconds(1000)};
  EXPECT_EQ(p.nextStart(t0 + milliseconds(5)), t0 + milliseconds(25));
  // A frame that took 12 ms still starts the next one on the beat.
  EXPECT_EQ(p.nextStart(t0 + milliseconds(37)), t0 + milliseconds(45));
}

TEST(FramePacerTest, ALateFrameStartsTheNextAtOnceWithoutABurst) {
  FramePacer p;
  p.setTarget(50);
  const Clock::time_point t0{milliseconds(1000)};
  p.nextStart(t0);  // beat at 1020
  const auto late = t0 + milliseconds(200);
  EXPECT_EQ(p.nextStart(late), late);
  EXPECT_EQ(p.nextStart(late), late + milliseconds(20)) << "the schedule moved to the late frame";
}

TEST(FramePacerTest, ChangingTheTargetRestartsTheSchedule) {
  FramePacer p;
  p.setTarget(50);
  const Clock::time_point t0{milliseconds(1000)};
  p.nextStart(t0);
  p.setTarget(25);  // 40 ms
  EXPECT_EQ(p.nextStart(t0 + milliseconds(10)), t0 + milliseconds(50));
  EXPECT_EQ(p.target(), 25);
}

}  // namespace
