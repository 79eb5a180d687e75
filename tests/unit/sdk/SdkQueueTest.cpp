// Callbacks run on a frame, by real time, in order, and never in the round that posted them.
#include <gtest/gtest.h>

#include <vector>

#include "SdkTestContext.h"

TEST(SdkQueue, RunsOnLaterFramesInOrderAndDefersWhatCallbacksPost) {
  SdkTestContext t;
  sdk::SdkQueue& q = t.sdks().queue;
  std::vector<int> ran;
  q.post([&] { ran.push_back(2); }, 0.5);
  q.post([&] {
    ran.push_back(1);
    q.post([&] { ran.push_back(3); });  // posted while running: the next frame
  });
  EXPECT_TRUE(ran.empty()) << "nothing runs inside post";
  t.frames(1);
  EXPECT_EQ(ran, (std::vector<int>{1}));
  t.frames(1);
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  t.seconds(0.45);  // 29 frames in all: not yet
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  t.frames(1);
  EXPECT_EQ(ran, (std::vector<int>{1, 3, 2}));
  EXPECT_EQ(q.pending(), 0u);
}

TEST(SdkQueue, WorkerPostsArriveOnTheNextFrame) {
  SdkTestContext t;
  bool ran = false;
  t.sdks().queue.postFromWorker([&] { ran = true; });
  EXPECT_FALSE(ran);
  t.frames(1);
  EXPECT_TRUE(ran);
}
