// How labels write numbers: whole numbers round halves away from zero; plain numbers keep up
// to seven significant digits without trailing zeros.
#include <gtest/gtest.h>

#include <string>

#include "menu/ui/NumberText.h"

namespace {
struct Case {
  float value;
  const char* written;
};
}  // namespace

class WholeText : public ::testing::TestWithParam<Case> {};

TEST_P(WholeText, RoundsToNearest) { EXPECT_EQ(ui::wholeText(GetParam().value), GetParam().written) << GetParam().value; }

INSTANTIATE_TEST_SUITE_P(Values, WholeText,
                         ::testing::Values(Case{4.6f, "5"}, Case{4.4f, "4"}, Case{4.5f, "5"}, Case{2.5f, "3"},
                                           Case{0.5f, "1"}, Case{-2.5f, "-3"}, Case{-0.4f, "0"}, Case{0, "0"},
                                           Case{59.99f, "60"}, Case{600, "600"}));

class SingleText : public ::testing::TestWithParam<Case> {};

TEST_P(SingleText, WritesPlainForm) { EXPECT_EQ(ui::singleText(GetParam().value), GetParam().written) << GetParam().value; }

INSTANTIATE_TEST_SUITE_P(Values, SingleText,
                         ::testing::Values(Case{11264, "11264"}, Case{11.0f, "11"}, Case{11300.0f / 1024, "11.03516"},
                                           Case{0, "0"}, Case{0.4f, "0.4"}, Case{1234567, "1234567"}));
