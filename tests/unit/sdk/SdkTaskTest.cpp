// Tasks: a continuation runs on a later frame after completion, and a task that never
// completes (the game quits while a fetch is out) lets go of its continuations.
#include <gtest/gtest.h>

#include <memory>

#include "SdkTestContext.h"
#include "platform/sdk/SdkTask.h"

TEST(SdkTask, ContinuationsRunAfterCompletionAndAnUnfinishedTaskFreesThem) {
  SdkTestContext t;
  sdk::SdkQueue& q = t.sdks().queue;
  auto held = std::make_shared<int>(0);
  {
    sdk::SdkTask pending(q);
    pending.continueOnMainThread([held](const sdk::SdkTask&) { ++*held; });
    EXPECT_EQ(held.use_count(), 2) << "the continuation holds its capture while the task is out";
  }
  EXPECT_EQ(held.use_count(), 1) << "dropped with the task's last handle, never completed";

  sdk::SdkTask task(q);
  bool ran = false;
  sdk::SdkTask after = task.continueOnMainThread([&](const sdk::SdkTask& done) { ran = done.isCompleted(); });
  task.complete();
  EXPECT_FALSE(ran) << "not inside complete()";
  t.frames(1);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(after.isCompleted());
}
