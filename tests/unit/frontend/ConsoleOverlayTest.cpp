// The console's line collection and history, without a window.
#include <gtest/gtest.h>

#include "platform/frontend/ConsoleOverlay.h"

using namespace eng;

namespace {

TEST(ConsoleOverlayTest, TogglesVisibility) {
  ConsoleOverlay c;
  EXPECT_FALSE(c.visible());
  c.toggle();
  EXPECT_TRUE(c.visible());
  c.toggle();
  EXPECT_FALSE(c.visible());
}

// A line of spaces only is dropped on submit, so two of the three lines come back, oldest first.
// Taking them empties the queue, which the second call shows.
TEST(ConsoleOverlayTest, EnteredLinesWaitToBeTakenInOrder) {
  ConsoleOverlay c;
  c.submit("fps 30");
  c.submit("   ");
  c.submit("frames 2");
  EXPECT_EQ(c.takeEntered(), (std::vector<std::string>{"fps 30", "frames 2"}));
  EXPECT_TRUE(c.takeEntered().empty());
}

TEST(ConsoleOverlayTest, RecallWalksBackAndForthThroughHistory) {
  ConsoleOverlay c;
  // With no history yet, stepping back gives an empty line.
  EXPECT_EQ(c.recall(-1), "");
  c.submit("a");
  c.submit("b");
  c.submit("b");
  EXPECT_EQ(c.history(), (std::vector<std::string>{"a", "b"})) << "a repeated line is kept once";
  EXPECT_EQ(c.recall(-1), "b");
  EXPECT_EQ(c.recall(-1), "a");
  EXPECT_EQ(c.recall(-1), "a") << "stays at the oldest";
  // The walk stood on "a", so one step forward gives "b" and the next leaves the history for the
  // empty line.
  EXPECT_EQ(c.recall(+1), "b");
  EXPECT_EQ(c.recall(+1), "") << "past the newest: an empty line";
  EXPECT_EQ(c.recall(-1), "b");
}

}  // namespace
