// Report file names come from a calendar written for the signal handler: checked against the
// C library's for dates across leap years, century rules and the ends of days.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "platform/sdk/CrashReporter.h"

namespace {

std::string libcName(long long t) {
  const std::time_t tt = static_cast<std::time_t>(t);
  std::tm parts{};
  gmtime_r(&tt, &parts);
  char buf[40];
  std::strftime(buf, sizeof buf, "crash-%Y%m%d-%H%M%S.txt", &parts);
  return buf;
}

TEST(CrashReportName, MatchesTheCalendar) {
  for (long long t : {0LL, 59LL, 86399LL, 86400LL, 951782400LL /* 2000-02-29 */, 951868799LL, 4107542400LL /* 2100-03-01 */,
                      1709164800LL /* 2024-02-29 */, 1798761599LL, 1798761600LL /* 2027-01-01 */, 253402300799LL}) {
    char name[32];
    eng::crashreport::fileNameFor(t, name);
    EXPECT_EQ(name, libcName(t)) << t;
  }
  char name[32];
  eng::crashreport::fileNameFor(1798166705LL, name);
  EXPECT_STREQ(name, "crash-20261225-024505.txt");
}

}  // namespace
