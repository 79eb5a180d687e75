// In sanitized builds a sanitizer's report has an exit code of its own, so a test that expects
// "an expectation failed" (1) or "a script error" (2) cannot pass while the sanitizer objects.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

namespace {

#ifdef BUSLINE_SANITIZED

int overflow(int a) {
  volatile int v = a;  // read back, so the addition is done at run time
  return v + 1;
}

TEST(SanitizerExit, AddressAndUndefinedBehaviourReportsHaveTheirOwnCodes) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        // A volatile store (never optimised away) through a volatile pointer (so the
        // undefined-behaviour checker's object-size test, on at -O1, cannot see the block's size
        // and the address checker is the one to report).
        volatile int* volatile p = static_cast<int*>(std::malloc(4 * sizeof(int)));
        volatile int i = 4;
        p[i] = 1;
        std::free(const_cast<int*>(p));
        std::exit(0);
      },
      ::testing::ExitedWithCode(81), "heap-buffer-overflow");
  EXPECT_EXIT(std::exit(overflow(INT_MAX) == 0 ? 0 : 3), ::testing::ExitedWithCode(82), "signed integer overflow");
}

#endif  // a normal build has no sanitizer to exit with: `make asan-test` runs this

}  // namespace
