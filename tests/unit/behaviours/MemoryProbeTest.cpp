// The memory probe: resident pages from /proc/self/statm, in kilobytes.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "platform/sdk/MemoryProbe.h"

namespace {

struct StatmCase {
  const char* text;
  long pageBytes;
  std::optional<int64_t> kilobytes;
};

// VmRSS from /proc/self/status, the kernel's own figure in kilobytes.
std::optional<int64_t> statusResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      int64_t kb = 0;
      status >> kb;
      return kb;
    }
  }
  return std::nullopt;
}

}  // namespace

class StatmParsing : public ::testing::TestWithParam<StatmCase> {};

TEST_P(StatmParsing, ReadsTheResidentField) {
  const auto& c = GetParam();
  EXPECT_EQ(eng::MemoryProbe::residentKilobytes(c.text, c.pageBytes), c.kilobytes) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StatmParsing,
    ::testing::Values(StatmCase{"5000 2816 700 300 0 900 0\n", 4096, 11264}, StatmCase{"10 3 1 1 0 1 0", 16384, 48},
                      StatmCase{"10 0 0 0 0 0 0", 4096, 0}, StatmCase{"", 4096, std::nullopt},
                      StatmCase{"5000", 4096, std::nullopt}, StatmCase{"abc def", 4096, std::nullopt},
                      StatmCase{"10 -3 0", 4096, std::nullopt}, StatmCase{"10 3 0", 0, std::nullopt}));

TEST(MemoryProbe, AgreesWithTheKernelsResidentFigure) {
  auto probe = eng::MemoryProbe::getUsedMemorySize();
  auto kernel = statusResidentKilobytes();
  ASSERT_TRUE(probe.has_value());
  ASSERT_TRUE(kernel.has_value());
  EXPECT_GT(*probe, 0);
  // Read a moment apart, so allow the process to have grown or shrunk a little in between.
  EXPECT_NEAR(static_cast<double>(*probe), static_cast<double>(*kernel), 0.1 * static_cast<double>(*kernel) + 512);
}
