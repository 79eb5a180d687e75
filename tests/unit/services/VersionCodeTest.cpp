// The version code: the version string as a decimal number times ten, written without
// trailing zeros, with 0 for versions that do not parse.
#include <gtest/gtest.h>

#include "services/VersionCode.h"

namespace {
struct VersionCase {
  const char* version;
  const char* written;
};
}  // namespace

class VersionCodeFormat : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionCodeFormat, ParsesAndWrites) {
  const auto& c = GetParam();
  EXPECT_EQ(VersionCode::formatCode(VersionCode::versionCodeOf(c.version)), c.written) << c.version;
}

// A valid beginning does not rescue a string: 1.2beta and 1.2.3 both give 0, as does 1.2 after a
// space. The long number still fits a float, but ten times it does not, so it must give 0 as well.
INSTANTIATE_TEST_SUITE_P(Versions, VersionCodeFormat,
                         ::testing::Values(VersionCase{"1.2", "12"}, VersionCase{"1.25", "12.5"},
                                           VersionCase{"1.0", "10"}, VersionCase{"2", "20"},
                                           VersionCase{"0.9", "9"}, VersionCase{"1.3", "13"},
                                           VersionCase{"10.01", "100.1"}, VersionCase{"1.2.3", "0"},
                                           VersionCase{"", "0"}, VersionCase{"abc", "0"},
                                           VersionCase{"1.2beta", "0"}, VersionCase{" 1.2", "0"},
                                           VersionCase{"nan", "0"}, VersionCase{"-nan", "0"},
                                           VersionCase{"NaN", "0"}, VersionCase{"inf", "0"},
                                           VersionCase{"INF", "0"}, VersionCase{"-inf", "0"},
                                           VersionCase{"infinity", "0"},
                                           VersionCase{"340282346638528859811704183484516925440", "0"}));
