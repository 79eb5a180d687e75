// In sanitized builds a sanitizer's report has an exit code of its own, so a test that expects
// "an expectation failed" (1) or "a script error" (2) cannot pass while the sanitizer objects.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

namespace {

#ifdef BUSLINE_SANITIZED

int overflow(volatile int a) { return a + 1; }

TEST(SanitizerExit, AddressAndUndefinedBehaviourReportsHaveTheirOwnCodes) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        int* p = static_cast<int*>(std::malloc(4 * sizeof(int)));
        volatile int i = 4;
        p[i] = 1;
        std::free(p);
        std::exit(0);
      },
      ::testing::ExitedWithCode(81), "heap-buffer-overflow");
  EXPECT_EXIT(std::exit(overflow(INT_MAX) == 0 ? 0 : 3), ::testing::ExitedWithCode(82), "signed integer overflow");
}

#else

TEST(SanitizerExit, AddressAndUndefinedBehaviourReportsHaveTheirOwnCodes) {
  GTEST_SKIP() << "not a sanitized build (make asan-test runs this)";
}

#endif

}  // namespace
