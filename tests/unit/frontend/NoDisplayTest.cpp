// Without a display the frontend says so and lets the caller play headless.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/Engine.h"
#include "platform/frontend/Frontend.h"

using namespace eng;

namespace {

// Both variables are cleared because SDL can open a window through either X11 or Wayland.
void withoutDisplay() {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
}

TEST(NoDisplayTest, FrontendIsNotAvailableAndSaysWhy) {
  // In this style the child process runs the test afresh, so the cleared variables stay out of the
  // other tests.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto probe = [] {
    withoutDisplay();
    std::string why;
    const bool available = Frontend::available(&why);
    // The death test matches its pattern against stderr, so the reason is printed there.
    std::fprintf(stderr, "%s\n", why.c_str());
    std::exit(available ? 1 : 0);
  };
  EXPECT_EXIT(probe(), ::testing::ExitedWithCode(0), "no display");
}

TEST(NoDisplayTest, OpeningAWindowFailsWithAMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto attempt = [] {
    withoutDisplay();
    Engine engine;
    std::string error;
    auto frontend = Frontend::open(engine, {}, error);
    std::fprintf(stderr, "%s\n", error.c_str());
    // Getting a window is the failure here, so an empty result exits with 0.
    std::exit(frontend ? 1 : 0);
  };
  EXPECT_EXIT(attempt(), ::testing::ExitedWithCode(0), "no display to open a window on");
}

TEST(NoDisplayTest, RunWindowedReturnsOneWithoutAWindow) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto attempt = [] {
    withoutDisplay();
    Engine engine;
    std::exit(runWindowed(engine));
  };
  // The empty pattern accepts any output; only the exit code, passed on from runWindowed, is
  // checked.
  EXPECT_EXIT(attempt(), ::testing::ExitedWithCode(1), "");
}

}  // namespace
